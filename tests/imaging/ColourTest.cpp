#include <gtest/gtest.h>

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
