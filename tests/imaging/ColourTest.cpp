#include <gtest/gtest.h>

#include <vector>

#include "imaging/Colour.h"
#include "imaging/ImageOps.h"
#include "imaging/Imaging.h"
#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

TEST(ColourMatches, EveryChannelMustBeWithinTheTolerance) {
    const ColorRef target = Rgb(100, 150, 200);
    struct Case {
        ColorRef pixel;
        int tolerance;
        bool match;
    } cases[] = {
        {Rgb(100, 150, 200), 0, true},   {Rgb(101, 150, 200), 0, false}, {Rgb(110, 150, 200), 10, true},
        {Rgb(111, 150, 200), 10, false}, {Rgb(100, 139, 200), 10, false}, {Rgb(100, 150, 190), 10, true},
        {Rgb(100, 150, 200), -1, false}, {Rgb(0, 255, 0), 255, true},
    };
    for (const Case& c : cases) EXPECT_EQ(ColourMatches(c.pixel, target, c.tolerance), c.match) << std::hex << c.pixel;
    // The byte order of the pixel view: byte 0 is blue.
    EXPECT_TRUE(ColourMatches(/*b=*/200, /*g=*/150, /*r=*/100, target, 0));
}

TEST(CountColourPixels, CountsMatchesAndNothingInAnEmptyPicture) {
    PixelImage image(15, 15, Rgb(10, 10, 10));
    image.FillRect(Rect{0, 0, 4, 2}, Rgb(200, 0, 0));  // 15 pixels
    image.SetPixel(14, 14, Rgb(190, 9, 0));
    EXPECT_EQ(CountColourPixels(image, Rgb(200, 0, 0), 0), 15);
    EXPECT_EQ(CountColourPixels(image, Rgb(200, 0, 0), 10), 16);
    EXPECT_EQ(CountColourPixels(PixelImage(), Rgb(0, 0, 0), 255), 0);
}

TEST(CountColourInWindow, CountsInTheSnapshotRectangle) {
    SimDesktop desktop(300, 300);
    Imaging imaging(desktop);
    SimWindowSpec desc;
    desc.rect = WindowRect{50, 50, 250, 250};
    desc.background = Rgb(0, 0, 200);
    const WindowId w = desktop.CreateSimWindow(desc);
    ASSERT_TRUE(imaging.TakeWindowSnapshot(w));
    EXPECT_EQ(imaging.CountColourInWindow(w, Rgb(0, 0, 200), Rect{195, 0, 204, 0}, 0), 5);  // 200..204 is desktop
}

TEST(IsolateColour, KeepsMatchesAsTheExactColourOnTheBackground) {
    PixelImage source(4, 1);
    source.SetPixel(0, 0, Rgb(250, 250, 250));
    source.SetPixel(1, 0, Rgb(240, 255, 245));
    source.SetPixel(2, 0, Rgb(100, 250, 250));
    PixelImage out;
    EXPECT_TRUE(IsolateColour(source, Rgb(250, 250, 250), Rgb(0, 0, 0), out, 10));
    EXPECT_EQ(out.GetPixel(0, 0), Rgb(250, 250, 250));
    EXPECT_EQ(out.GetPixel(1, 0), Rgb(250, 250, 250));
    EXPECT_EQ(out.GetPixel(2, 0), Rgb(0, 0, 0));
    EXPECT_EQ(out.GetPixel(3, 0), Rgb(0, 0, 0));
}

TEST(IsolateColour, NoMatchGivesFalseAndAPictureOfBackground) {
    PixelImage source(6, 5, Rgb(10, 20, 30));
    PixelImage out;
    EXPECT_FALSE(IsolateColour(source, Rgb(255, 255, 255), Rgb(1, 2, 3), out, 20));
    EXPECT_EQ(CountColourPixels(out, Rgb(1, 2, 3), 0), 30);
    EXPECT_FALSE(IsolateColour(PixelImage(), Rgb(255, 255, 255), Rgb(1, 2, 3), out, 20));
    EXPECT_TRUE(out.IsEmpty());
}

TEST(IsolateColour, ReplacesTheSourceWhenItIsAlsoTheResult) {
    PixelImage image(8, 8, Rgb(255, 255, 255));
    image.SetPixel(2, 2, Rgb(0, 0, 0));
    EXPECT_TRUE(IsolateColour(image, Rgb(255, 255, 255), Rgb(0, 0, 0), image, 0));
    EXPECT_EQ(CountColourPixels(image, Rgb(255, 255, 255), 0), 63);
    EXPECT_EQ(image.GetPixel(2, 2), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace zamfor

namespace zamfor {
namespace {

// Each page pixel is the mean of the screen area it covers at the scale,
// part pixels by the part covered: across, down, and both at once.
TEST(ResampleArea, AveragesTheAreaEachPixelCovers) {
    struct Case {
        std::vector<int> source;  // grey levels of one row, or of one column
        bool column;
        int length;
        std::vector<int> expected;
    } cases[] = {
        {{0, 100, 200, 40}, false, 2, {50, 120}},
        {{0, 100, 200, 40}, false, 3, {25, 150, 80}},
        {{0, 100, 200, 40}, true, 3, {25, 150, 80}},
        {{90, 30}, false, 2, {90, 30}},
    };
    for (const Case& c : cases) {
        const int n = int(c.source.size());
        PixelImage source(c.column ? 1 : n, c.column ? n : 1);
        for (int i = 0; i < n; ++i) {
            const auto v = uint8_t(c.source[size_t(i)]);
            source.SetPixel(c.column ? 0 : i, c.column ? i : 0, Rgb(v, v, v));
        }
        const PixelImage out = ResampleArea(source, double(n) / c.length,
                                            c.column ? Rect{0, 0, 0, c.length - 1} : Rect{0, 0, c.length - 1, 0});
        for (int i = 0; i < c.length; ++i)
            EXPECT_EQ(out.GetPixel(c.column ? 0 : i, c.column ? i : 0) & 0xFF, uint32_t(c.expected[size_t(i)]))
                << (c.column ? "down " : "across ") << i;
    }
    // A 2 x 2 square down to one pixel, each channel on its own.
    PixelImage square(2, 2);
    square.SetPixel(0, 0, Rgb(200, 0, 40));
    square.SetPixel(1, 0, Rgb(100, 0, 40));
    square.SetPixel(0, 1, Rgb(0, 80, 40));
    square.SetPixel(1, 1, Rgb(100, 0, 40));
    EXPECT_EQ(ResampleArea(square, 2.0).GetPixel(0, 0), Rgb(100, 20, 40));
    EXPECT_TRUE(ResampleArea(square, 3.0).IsEmpty());
    EXPECT_EQ(ResampleArea(PixelImage(4, 3), 4.0 / 3).Width(), 3);
    // A part of the page: the pixels it asks for. At 1.5, page pixel (0, 0)
    // covers all of (0, 0), half of (1, 0) and (0, 1), a quarter of (1, 1).
    const PixelImage corner = ResampleArea(square, 1.5, Rect{0, 0, 0, 0});
    ASSERT_EQ(corner.Width(), 1);
    EXPECT_EQ(corner.GetPixel(0, 0) & 0xFF, 122u);
    // Page pixels left of and past the picture, however far, come out black.
    const PixelImage wide = ResampleArea(square, 1.5, Rect{-2, 0, 8, 0});
    ASSERT_EQ(wide.Width(), 11);
    EXPECT_EQ(wide.GetPixel(2, 0) & 0xFF, 122u);
    for (int32_t x : {0, 1, 4, 7, 10}) EXPECT_EQ(wide.GetPixel(x, 0), 0u) << "page pixel " << x - 2;
}

}  // namespace
}  // namespace zamfor
