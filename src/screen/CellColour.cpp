#include "screen/CellColour.h"

#include <array>

#include "board/Balloon.h"
#include "imaging/Colour.h"
#include "imaging/ImageOps.h"

namespace zamfor {
namespace {

struct ColourTest {
    ColorRef colour;
    int32_t tolerance;
    int32_t code;
};

// In order; the first that finds its colour decides.
constexpr std::array<ColourTest, 8> kColourTests{{
    {Rgb(177, 53, 29), 25, kRed},
    {Rgb(162, 28, 8), 20, kRed},
    {Rgb(25, 166, 1), 35, kGreen},
    {Rgb(156, 43, 195), 45, kPurple},
    {Rgb(33, 33, 189), 30, kBlue},
    {Rgb(29, 78, 197), 10, kBlue},
    {Rgb(43, 71, 190), 8, kBlue},
    {Rgb(195, 176, 37), 40, kYellow},
}};
constexpr size_t kGreenTest = 2;
constexpr size_t kPaleBlueTest = 5;

}  // namespace

int32_t ClassifyCell(const PixelImage& sample, int row, int column) {
    // Something at the board's right edge can drop a few green pixels into
    // these two cells; a real green balloon shows many more.
    const int32_t greenMinimum = column == kColumns - 1 && (row == 7 || row == 8) ? 3 : 1;
    for (size_t t = 0; t < kColourTests.size(); ++t) {
        if (t == kPaleBlueTest && column == kColumns - 1) continue;
        const int32_t needed = t == kGreenTest ? greenMinimum : 1;
        if (CountColourPixels(sample, kColourTests[t].colour, kColourTests[t].tolerance) >= needed)
            return kColourTests[t].code;
    }
    return row == 0 ? kUnpoppable : kEmpty;
}

bool ShowsBalloonColour(ColorRef pixel) {
    for (const ColourTest& t : kColourTests)
        if (ColourMatches(pixel, t.colour, t.tolerance)) return true;
    return false;
}

}  // namespace zamfor
