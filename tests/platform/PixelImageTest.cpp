#include <gtest/gtest.h>

#include "platform/Geometry.h"
#include "platform/PixelImage.h"

namespace zamfor {
namespace {

TEST(PixelImage, RowsAreStoredBottomUpInBlueGreenRedOrderWithPaddedStride) {
    PixelImage image(5, 3);
    EXPECT_EQ(image.Stride(), 16);  // 15 bytes of pixels padded to 16
    image.SetPixel(2, 0, Rgb(0x11, 0x22, 0x33));
    // (height - 1 - y) * stride + 3x
    const uint8_t* p = image.Bits() + (3 - 1 - 0) * 16 + 3 * 2;
    EXPECT_EQ(p[0], 0x33);
    EXPECT_EQ(p[1], 0x22);
    EXPECT_EQ(p[2], 0x11);
    EXPECT_EQ(image.GetPixel(2, 0), Rgb(0x11, 0x22, 0x33));
}

TEST(PixelImage, AccessOutsideThePictureIsHarmless) {
    PixelImage image(4, 4, Rgb(1, 2, 3));
    image.SetPixel(-1, 0, Rgb(9, 9, 9));
    image.SetPixel(4, 4, Rgb(9, 9, 9));
    EXPECT_EQ(image.GetPixel(-1, 0), 0u);
    EXPECT_EQ(image.GetPixel(0, 4), 0u);
    image.FillRect(Rect{-10, -10, 100, 1}, Rgb(7, 7, 7));
    EXPECT_EQ(image.GetPixel(3, 1), Rgb(7, 7, 7));
    EXPECT_EQ(image.GetPixel(3, 2), Rgb(1, 2, 3));
}

TEST(PixelImage, CopyRectCopiesOnlyWhatLiesInsideBothPictures) {
    // Source pixel (x, y) has colour (x, y, 50); the destination starts grey.
    PixelImage source(6, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) source.SetPixel(x, y, Rgb(uint8_t(x), uint8_t(y), 50));
    const ColorRef grey = Rgb(9, 9, 9);
    struct Case {
        const char* name;
        Rect from;
        Point to;
        Rect expectCopied;  // destination pixels that must hold source pixels; the rest stays grey
    } cases[] = {
        {"inside both", {1, 1, 3, 2}, {2, 0}, {2, 0, 4, 1}},
        {"source rectangle sticks out left and top", {-2, -1, 1, 1}, {0, 0}, {2, 1, 3, 2}},
        {"source rectangle sticks out right and bottom", {4, 2, 9, 9}, {0, 0}, {0, 0, 1, 1}},
        {"destination off the left and top edges", {0, 0, 5, 3}, {-3, -2}, {0, 0, 2, 1}},
        {"destination off the right and bottom edges", {0, 0, 5, 3}, {3, 3}, {3, 3, 4, 4}},
        {"wholly outside", {0, 0, 5, 3}, {5, 5}, {0, 0, -1, -1}},
        {"far-off coordinates", {-2000000000, -2000000000, 2000000000, 2000000000}, {2000000000, 0}, {0, 0, -1, -1}},
    };
    for (const Case& c : cases) {
        PixelImage dest(5, 5, grey);
        dest.CopyRect(source, c.from, c.to.x, c.to.y);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const bool copied = PointInRect(c.expectCopied, Point{x, y});
                const ColorRef want =
                    copied ? source.GetPixel(x - c.to.x + c.from.left, y - c.to.y + c.from.top) : grey;
                EXPECT_EQ(dest.GetPixel(x, y), want) << c.name << " at " << x << "," << y;
            }
    }
}

TEST(PixelImage, EmptyAndInvalidSizes) {
    EXPECT_TRUE(PixelImage().IsEmpty());
    EXPECT_TRUE(PixelImage(0, 5).IsEmpty());
    EXPECT_THROW(PixelImage(-1, 5), std::invalid_argument);
    PixelImage resized(4, 4);
    EXPECT_THROW(resized.SetSize(3, -1), std::invalid_argument);
    resized.SetSize(0, 3);
    EXPECT_TRUE(resized.IsEmpty());
}

// A picture resized in its own memory is black at every new size, whether
// it grew or shrank; at the same size its pixels stay.
TEST(PixelImage, SetSizeGivesABlackPictureOfTheNewSizeAndKeepsItAtTheSame) {
    struct Case {
        int32_t width, height;
        bool same;
    };
    PixelImage p;
    const Case cases[] = {{5, 3, false}, {5, 3, true}, {2, 2, false}, {9, 7, false}, {8, 7, false}};
    for (const Case& c : cases) {
        p.SetSize(c.width, c.height);
        ASSERT_EQ(p.Width(), c.width);
        ASSERT_EQ(p.Height(), c.height);
        EXPECT_EQ(p.Stride(), PixelImage::StrideFor(c.width));
        ASSERT_GE(p.SizeBytes(), size_t(p.Stride()) * size_t(c.height));
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                EXPECT_EQ(p.GetPixel(x, y), c.same ? Rgb(9, 8, 7) : ColorRef(0)) << c.width << "x" << c.height;
        p.FillRect(Rect{0, 0, c.width - 1, c.height - 1}, Rgb(9, 8, 7));
    }
}

}  // namespace
}  // namespace zamfor
