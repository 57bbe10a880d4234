/*
 * Writes canvases as BMP and ICO files, built by hand through the little-endian Bytes writer, and
 * as PNG through stb_image_write. Every format reads pixels through Canvas::At in straight alpha,
 * and Byte converts each channel to 0..255. BMP and ICO rows run from the bottom up, in
 * blue-green-red order.
 */
#include "ImageFiles.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace artwork {

namespace {

// Clamps and rounds, for example 0.5 × 255 = 127.5 becomes 128.
uint8_t Byte(float v) { return uint8_t(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); }

class Bytes {
public:
    void U8(uint8_t v) { data.push_back(v); }
    // Low byte first; U32 likewise writes its low half first.
    void U16(uint16_t v) { U8(v & 0xFF), U8(v >> 8); }
    void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
    std::vector<uint8_t> data;
};

void Save(const std::string& path, const std::vector<uint8_t>& data) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    // An output file that failed to open also leaves the stream failed, so that case throws too.
    if (!out) throw std::runtime_error("cannot write " + path);
}

void InfoHeader(Bytes& b, int width, int height, int bits, uint32_t imageSize) {
    // A 40-byte info header with a positive height, meaning rows run bottom up, and one plane. It
    // has no compression, a resolution in pixels per metre and no palette counts.
    b.U32(40), b.U32(uint32_t(width)), b.U32(uint32_t(height)), b.U16(1), b.U16(uint16_t(bits));
    b.U32(0), b.U32(imageSize), b.U32(2835), b.U32(2835), b.U32(0), b.U32(0);
}

// An icon image: the header says twice the height, for the colour rows and the mask rows.
std::vector<uint8_t> IconImage(const Canvas& p) {
    const int w = p.Width(), h = p.Height();
    // One mask bit per pixel with rows padded to four bytes: width 16 needs 4 bytes and width 40
    // needs 8.
    const int maskStride = ((w + 31) / 32) * 4;
    Bytes b;
    // The image size covers the colour rows and the mask rows together.
    InfoHeader(b, w, 2 * h, 32, uint32_t(w * h * 4 + maskStride * h));
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            const Colour c = p.At(x, y);
            b.U8(Byte(c.b)), b.U8(Byte(c.g)), b.U8(Byte(c.r)), b.U8(Byte(c.a));
        }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(size_t(maskStride), 0);
        for (int x = 0; x < w; ++x)
            if (Byte(p.At(x, y).a) < 128) row[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        b.data.insert(b.data.end(), row.begin(), row.end());
    }
    return b.data;
}

}  // namespace

void WriteBmp(const std::string& path, const Canvas& p) {
    const int w = p.Width(), h = p.Height();
    // Rows pad to a multiple of four bytes: width 5 needs 15 bytes and pads to 16.
    const int stride = (w * 3 + 3) & ~3;
    Bytes b;
    // The 14-byte file header: the signature, the total size, reserved zeroes and pixel data
    // starting at 54.
    b.U8('B'), b.U8('M'), b.U32(uint32_t(14 + 40 + stride * h)), b.U32(0), b.U32(14 + 40);
    InfoHeader(b, w, h, 24, uint32_t(stride * h));
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Colour c = p.At(x, y);
            b.U8(Byte(c.b)), b.U8(Byte(c.g)), b.U8(Byte(c.r));
        }
        for (int pad = w * 3; pad < stride; ++pad) b.U8(0);
    }
    Save(path, b.data);
}

void WriteIco(const std::string& path, const std::vector<Canvas>& pictures) {
    std::vector<std::vector<uint8_t>> images;
    for (const Canvas& p : pictures) images.push_back(IconImage(p));
    Bytes b;
    // Reserved 0, type 1 for an icon, then the image count.
    b.U16(0), b.U16(1), b.U16(uint16_t(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image, in the same order
    // as the append below.
    uint32_t offset = uint32_t(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        // % 256 writes a size of 256 as 0, which the format reads as 256.
        b.U8(uint8_t(pictures[i].Width() % 256)), b.U8(uint8_t(pictures[i].Height() % 256)), b.U8(0), b.U8(0);
        b.U16(1), b.U16(32), b.U32(uint32_t(images[i].size())), b.U32(offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto& image : images) b.data.insert(b.data.end(), image.begin(), image.end());
    Save(path, b.data);
}

void WritePng(const std::string& path, const Canvas& p, int zoom) {
    const int w = p.Width() * zoom, h = p.Height() * zoom;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Nearest-neighbour enlargement: with zoom 4, output columns 0 to 3 all read source
            // column 0.
            const Colour c = p.At(x / zoom, y / zoom);
            uint8_t* d = &rgba[(size_t(y) * w + x) * 4];
            d[0] = Byte(c.r), d[1] = Byte(c.g), d[2] = Byte(c.b), d[3] = Byte(c.a);
        }
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) throw std::runtime_error("cannot write " + path);
}

}  // namespace artwork
