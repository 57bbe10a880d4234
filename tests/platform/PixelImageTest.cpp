#include <gtest/gtest.h>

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

TEST(PixelImage, EmptyAndInvalidSizes) {
    EXPECT_TRUE(PixelImage().IsEmpty());
    EXPECT_TRUE(PixelImage(0, 5).IsEmpty());
    EXPECT_THROW(PixelImage(-1, 5), std::invalid_argument);
}

}  // namespace
}  // namespace zamfor
