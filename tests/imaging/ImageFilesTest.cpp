#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "imaging/ImageFiles.h"

namespace zamfor {
namespace {

TEST(ImageFiles, PngRoundTripKeepsEveryPixel) {
    PixelImage image(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) image.SetPixel(x, y, Rgb(uint8_t(x * 30), uint8_t(y * 50), uint8_t(x + y)));
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("zamfor_png_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".png"))
                                 .string();
    ASSERT_TRUE(WritePngFile(path, image));
    PixelImage back;
    ASSERT_TRUE(ReadImageFile(path, back));
    std::filesystem::remove(path);
    EXPECT_EQ(back, image);
    EXPECT_FALSE(ReadImageFile(path, back));
    EXPECT_TRUE(back.IsEmpty());
}

}  // namespace
}  // namespace zamfor
