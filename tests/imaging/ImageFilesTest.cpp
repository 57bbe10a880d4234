/*
 * Tests reading and writing picture files. A PNG written and read back keeps every pixel, and a
 * BMP from the platform encoder reads back unchanged. BMP headers that claim too large a picture
 * are refused, and so are JPEG files. Each failing read leaves the output picture empty. Every
 * test writes into the system temp directory and removes its files afterwards.
 */
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "imaging/ImageFiles.h"
#include "platform/Bmp.h"

namespace zamfor {
namespace {

// Builds the file name from the steady clock count so that each call gives a separate file; the
// suffix, such as ".bmp", sets the extension.
std::string TempPath(const std::string& suffix) {
    return (std::filesystem::temp_directory_path() /
            ("zamfor_image_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + suffix))
        .string();
}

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
    // Once the file is gone the read must fail and must also clear back, not keep the pixels it
    // held before.
    EXPECT_FALSE(ReadImageFile(path, back));
    EXPECT_TRUE(back.IsEmpty());
}

TEST(ImageFiles, BmpScreenshotsAreRead) {
    PixelImage image(3, 2, Rgb(10, 20, 30));
    const std::string path = TempPath(".bmp");
    ASSERT_TRUE(WriteBmpFile(path, image));
    PixelImage back;
    EXPECT_TRUE(ReadImageFile(path, back));
    std::filesystem::remove(path);
    EXPECT_EQ(back, image);
}

// A BMP header alone asked for a picture of 16000 x 16000 (gigabytes, and
// half a minute filling it with black); limits hold whatever the file claims.
TEST(ImageFiles, OversizedPicturesAreRefused) {
    struct Case {
        int32_t width, height;
    };
    for (const Case c : {Case{16000, 16000}, Case{kMaxImageSide + 1, 1}, Case{1, kMaxImageSide + 1},
                         Case{kMaxImageSide, kMaxImageSide}}) {
        // Only the 54-byte header is written, so each file claims a size without carrying any
        // pixels; every case, including kMaxImageSide on both sides, must be refused.
        std::vector<uint8_t> header = EncodeBmp(PixelImage(1, 1));
        header.resize(54);
        // The little-endian 32-bit width and height sit at byte offsets 18 and 22; for example,
        // 16000 is written as 0x80, 0x3E, 0, 0.
        for (int i = 0; i < 4; ++i) {
            header[size_t(18 + i)] = uint8_t(c.width >> (8 * i));
            header[size_t(22 + i)] = uint8_t(c.height >> (8 * i));
        }
        const std::string path = TempPath(".bmp");
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(header.data()), 54);
        // back starts at 1 x 1, so the test shows that a refused read empties it.
        PixelImage back(1, 1);
        EXPECT_FALSE(ReadImageFile(path, back)) << c.width << " x " << c.height;
        EXPECT_TRUE(back.IsEmpty());
        std::filesystem::remove(path);
    }
}

// The JPEG decoder wrote past its Huffman table on a 9-byte file; screenshots
// are PNG or BMP, so no other format is decoded at all.
TEST(ImageFiles, OtherFormatsAreRefused) {
    const std::string jpeg = TempPath(".jpg");
    const uint8_t rgb[3] = {200, 100, 50};
    // A valid 1 x 1 JPEG, so its refusal cannot come from the file being broken.
    ASSERT_NE(stbi_write_jpg(jpeg.c_str(), 1, 1, 3, rgb, 90), 0);
    const std::string brokenTable = TempPath(".jpg");
    std::ofstream(brokenTable, std::ios::binary) << std::string("\xff\xd8\xff\xc4\x00\x29\x01\xd2\xd9", 9);
    for (const std::string& path : {jpeg, brokenTable}) {
        PixelImage back(1, 1);
        EXPECT_FALSE(ReadImageFile(path, back)) << path;
        EXPECT_TRUE(back.IsEmpty());
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace zamfor
