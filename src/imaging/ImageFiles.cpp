#include "imaging/ImageFiles.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_LINEAR
#define STBI_NO_HDR
// Screenshots come as PNG or BMP. The other decoders only widen what a
// hostile file can reach: the JPEG one writes past its Huffman table.
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace zamfor {

bool WritePngFile(const std::string& path, const PixelImage& image) {
    if (image.IsEmpty()) return false;
    const int w = image.Width(), h = image.Height();
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const uint8_t* p = image.Row(y);
        uint8_t* q = &rgb[size_t(y) * w * 3];
        for (int x = 0; x < w; ++x, p += 3, q += 3) {
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    // Through our own file: stb's would take the UTF-8 name in the system's code page.
    std::ofstream out = OutputFile(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto write = [](void* file, void* data, int size) {
        static_cast<std::ofstream*>(file)->write(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(write, &out, w, h, 3, rgb.data(), w * 3)) return false;
    out.close();
    return bool(out);
}

bool ReadImageFile(const std::string& path, PixelImage& out) {
    out = PixelImage();
    std::ifstream in = InputFile(path, std::ios::binary | std::ios::ate);
    // Even stored raw at 16 bits a channel, no picture within the limits
    // takes more than eight bytes a pixel: a larger file is not read in.
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size <= 0 || size > kMaxImagePixels * 8 + (1 << 20) || !in.seekg(0)) return false;
    std::vector<stbi_uc> file(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(file.data()), size)) return false;
    return ReadImageBytes(file.data(), file.size(), out);
}

namespace {

// stb gathers a PNG's image data by the lengths its chunks claim, growing its
// buffer to a claimed length before it reads the bytes: one chunk claiming a
// gigabyte made it ask for two. A chunk of image data longer than what the
// file holds cannot be read anyway.
bool PngChunksFit(const uint8_t* bytes, size_t size) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return true;
    for (size_t at = sizeof kSignature; at + 8 <= size;) {
        const uint64_t length = uint64_t(bytes[at]) << 24 | uint64_t(bytes[at + 1]) << 16 |
                                uint64_t(bytes[at + 2]) << 8 | uint64_t(bytes[at + 3]);
        const bool imageData = std::memcmp(bytes + at + 4, "IDAT", 4) == 0;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        if (length + 12 > size - at) return !imageData;
        at += size_t(length) + 12;
    }
    return true;
}

}  // namespace

bool ReadImageBytes(const uint8_t* bytes, size_t size, PixelImage& out) {
    out = PixelImage();
    if (!bytes || size == 0 || size > size_t(kMaxImagePixels) * 8 + (1 << 20)) return false;
    int w = 0, h = 0, channels = 0;
    // The header alone decides the allocation, and stb fills a short BMP with
    // black: 54 bytes could ask for gigabytes. No screen is that large.
    if (!stbi_info_from_memory(bytes, int(size), &w, &h, &channels) || w > kMaxImageSide ||
        h > kMaxImageSide || int64_t(w) * h > kMaxImagePixels || !PngChunksFit(bytes, size))
        return false;
    stbi_uc* data = stbi_load_from_memory(bytes, int(size), &w, &h, &channels, 3);
    if (!data) return false;
    PixelImage image(w, h);
    for (int y = 0; y < h; ++y) {
        const stbi_uc* p = data + size_t(y) * w * 3;
        uint8_t* q = image.Row(y);
        for (int x = 0; x < w; ++x, p += 3, q += 3) {
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    }
    stbi_image_free(data);
    out = std::move(image);
    return true;
}

}  // namespace zamfor
