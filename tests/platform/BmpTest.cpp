#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/Bmp.h"

namespace zamfor {
namespace {

PixelImage Pattern(int w, int h) {
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetPixel(x, y, Rgb(uint8_t(x * 7), uint8_t(y * 13), uint8_t(x ^ y)));
    return image;
}

TEST(Bmp, RoundTripsThroughAFile) {
    const PixelImage image = Pattern(19, 7);  // odd width: rows need padding
    const std::string path =
        (std::filesystem::temp_directory_path() / ("zamfor_bmp_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".bmp")).string();
    ASSERT_TRUE(WriteBmpFile(path, image));
    PixelImage back;
    ASSERT_TRUE(ReadBmpFile(path, back));
    std::filesystem::remove(path);
    EXPECT_EQ(back, image);
}

TEST(Bmp, ReadsTopDownFiles) {
    const PixelImage image = Pattern(4, 3);
    std::vector<uint8_t> file = EncodeBmp(image);
    // Negative height: rows stored top row first. Reverse the stored rows to match.
    const int32_t negative = -3;
    std::memcpy(&file[22], &negative, 4);
    std::vector<uint8_t> rows(file.begin() + 54, file.end());
    const size_t stride = size_t(image.Stride());
    for (int i = 0; i < 3; ++i) std::copy_n(&rows[(2 - i) * stride], stride, &file[54 + i * stride]);
    PixelImage back;
    ASSERT_TRUE(DecodeBmp(file, back));
    EXPECT_EQ(back, image);
}

TEST(Bmp, RejectsWhatItCannotRead) {
    const std::vector<uint8_t> good = EncodeBmp(Pattern(4, 4));
    struct Case {
        const char* what;
        size_t at;
        uint8_t value;
    } cases[] = {{"not a BMP", 0, 'X'}, {"8 bits per pixel", 28, 8}, {"compressed", 30, 1}, {"huge width", 21, 0x7F}};
    for (const Case& c : cases) {
        std::vector<uint8_t> bad = good;
        bad[c.at] = c.value;
        PixelImage out(2, 2);
        EXPECT_FALSE(DecodeBmp(bad, out)) << c.what;
        EXPECT_TRUE(out.IsEmpty()) << c.what;
    }
    std::vector<uint8_t> truncated(good.begin(), good.end() - 10);
    PixelImage out;
    EXPECT_FALSE(DecodeBmp(truncated, out));
    EXPECT_FALSE(ReadBmpFile("/nonexistent/zamfor.bmp", out));
}

}  // namespace
}  // namespace zamfor
