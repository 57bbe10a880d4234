/*
 * Reads and writes 24-bit uncompressed BMP files as PixelImage pixels. DecodeBmp checks the
 * 14-byte file header and the 40-byte info header, then copies each stored row to its picture row,
 * so bottom-up and top-down files come out the same way up. EncodeBmp writes those headers before
 * the image's raw bytes. ReadBmpFile and WriteBmpFile only add file access around them.
 */
#include "platform/Bmp.h"

#include <cstring>
#include <iterator>

#include "platform/Files.h"

namespace zamfor {
namespace {

// Reads a little-endian 32-bit field at byte offset at; the caller must already have checked that
// four bytes exist there.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
    return uint16_t(b[at] | b[at + 1] << 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}
void Put16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;

}  // namespace

bool DecodeBmp(const std::vector<uint8_t>& file, PixelImage& out) {
    // Cleared first so that every false return leaves out empty.
    out = PixelImage();
    if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M') return false;
    const uint32_t dataOffset = Le32(file, 10);
    const uint32_t headerSize = Le32(file, 14);
    if (headerSize < kInfoHeader) return false;
    const int32_t width = int32_t(Le32(file, 18));
    const int32_t rawHeight = int32_t(Le32(file, 22));
    // Offsets 26, 28 and 30 hold planes, bits per pixel and compression; only one plane of 24-bit
    // uncompressed pixels is accepted.
    if (Le16(file, 26) != 1 || Le16(file, 28) != 24 || Le32(file, 30) != 0) return false;
    // Bound the size before multiplying: a corrupt header must not allocate gigabytes.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || width > 1 << 15) return false;
    const bool topDown = rawHeight < 0;
    // Negating is safe here because INT32_MIN was refused above.
    const int32_t height = topDown ? -rawHeight : rawHeight;
    if (height > 1 << 15) return false;
    const size_t stride = size_t(PixelImage::StrideFor(width));
    // Checking dataOffset first keeps the subtraction from wrapping; the data must then hold a
    // full padded stride for every row.
    if (dataOffset > file.size() || file.size() - dataOffset < stride * size_t(height)) return false;

    PixelImage image(width, height);
    const uint8_t* src = file.data() + dataOffset;
    for (int32_t stored = 0; stored < height; ++stored) {
        // Stored row 0 of a bottom-up file is the picture's bottom row, as in ours.
        const int32_t y = topDown ? stored : height - 1 - stored;
        // Only width * 3 bytes are copied, so the row padding is skipped: at width 5, that is 15
        // bytes of each stride.
        std::memcpy(image.Row(y), src + size_t(stored) * stride, size_t(width) * 3);
    }
    out = std::move(image);
    return true;
}

std::vector<uint8_t> EncodeBmp(const PixelImage& image) {
    const size_t pixels = image.SizeBytes();
    std::vector<uint8_t> file(kFileHeader + kInfoHeader + pixels, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, uint32_t(file.size()));
    Put32(file, 10, uint32_t(kFileHeader + kInfoHeader));
    Put32(file, 14, uint32_t(kInfoHeader));
    Put32(file, 18, uint32_t(image.Width()));
    // The height is written positive, so readers take the rows as bottom-up.
    Put32(file, 22, uint32_t(image.Height()));
    Put16(file, 26, 1);
    Put16(file, 28, 24);
    Put32(file, 34, uint32_t(pixels));
    Put32(file, 38, 2835);  // 72 dpi, as paint programs write it
    Put32(file, 42, 2835);
    // The image's bytes, padding included, follow the headers unchanged.
    if (pixels) std::memcpy(file.data() + kFileHeader + kInfoHeader, image.Bits(), pixels);
    return file;
}

bool ReadBmpFile(const std::string& path, PixelImage& out) {
    out = PixelImage();
    std::ifstream in = InputFile(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodeBmp(file, out);
}

bool WriteBmpFile(const std::string& path, const PixelImage& image) {
    std::ofstream outFile = OutputFile(path, std::ios::binary | std::ios::trunc);
    if (!outFile) return false;
    const std::vector<uint8_t> file = EncodeBmp(image);
    outFile.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    // Also false when the write itself failed.
    return bool(outFile);
}

}  // namespace zamfor
