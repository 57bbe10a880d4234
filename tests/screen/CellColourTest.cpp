#include "screen/CellColour.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/Balloon.h"

namespace zamfor {
namespace {

// A 15 x 15 grey sample with the given pixels painted in.
struct Dot {
    ColorRef colour;
    int count;
};
PixelImage Sample(const std::vector<Dot>& dots) {
    PixelImage image(15, 15, Rgb(128, 128, 128));
    int i = 0;
    for (const Dot& d : dots)
        for (int n = 0; n < d.count; ++n, ++i) image.SetPixel(i % 15, i / 15, d.colour);
    return image;
}

TEST(CellColour, TheFirstColourFoundDecides) {
    const ColorRef red = Rgb(177, 53, 29), darkRed = Rgb(162, 28, 8), green = Rgb(25, 166, 1),
                   purple = Rgb(156, 43, 195), blue = Rgb(33, 33, 189), paleBlue = Rgb(29, 78, 197),
                   midBlue = Rgb(43, 71, 190), yellow = Rgb(195, 176, 37);
    struct Case {
        const char* what;
        std::vector<Dot> dots;
        int row, column;
        int32_t expected;
    } cases[] = {
        {"nothing in the top row", {}, 0, 4, kUnpoppable},
        {"nothing lower down", {}, 3, 4, kEmpty},
        {"one red pixel", {{red, 1}}, 3, 4, kRed},
        {"red at the edge of its tolerance", {{Rgb(202, 53, 29), 1}}, 3, 4, kRed},
        {"just beyond it", {{Rgb(203, 53, 29), 1}}, 3, 4, kEmpty},
        {"dark red", {{darkRed, 1}}, 3, 4, kRed},
        {"red outranks green", {{green, 40}, {red, 1}}, 3, 4, kRed},
        {"green", {{green, 1}}, 3, 4, kGreen},
        {"purple", {{purple, 1}}, 3, 4, kPurple},
        {"blue", {{blue, 1}}, 3, 4, kBlue},
        {"pale blue", {{paleBlue, 1}}, 3, 4, kBlue},
        {"mid blue", {{midBlue, 1}}, 3, 4, kBlue},
        {"yellow", {{yellow, 1}}, 3, 4, kYellow},
        // A few stray green pixels at the right edge in rows 7 and 8 are no balloon.
        {"two green pixels at the edge", {{green, 2}}, 7, 14, kEmpty},
        {"three green pixels at the edge", {{green, 3}}, 8, 14, kGreen},
        {"two green pixels in row 6", {{green, 2}}, 6, 14, kGreen},
        {"two green pixels in column 13", {{green, 2}}, 7, 13, kGreen},
        // The pale blue test is not run in the last column; the others still are.
        {"pale blue in the last column", {{paleBlue, 5}}, 3, 14, kEmpty},
        {"pale blue and yellow in the last column", {{paleBlue, 5}, {yellow, 1}}, 3, 14, kYellow},
        {"mid blue in the last column", {{midBlue, 1}}, 3, 14, kBlue},
    };
    for (const Case& c : cases) EXPECT_EQ(ClassifyCell(Sample(c.dots), c.row, c.column), c.expected) << c.what;
}

}  // namespace
}  // namespace zamfor
