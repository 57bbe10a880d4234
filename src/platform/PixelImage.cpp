#include "platform/PixelImage.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace zamfor {

PixelImage::PixelImage(int32_t width, int32_t height, ColorRef fill) {
    SetSize(width, height);
    if (fill != 0) FillRect(Rect{0, 0, width - 1, height - 1}, fill);
}

void PixelImage::SetSize(int32_t width, int32_t height) {
    if (width == width_ && height == height_) return;
    if (width < 0 || height < 0) throw std::invalid_argument("PixelImage: negative size");
    if (width == 0 || height == 0) {
        width_ = height_ = stride_ = 0;
        bits_.clear();
        return;
    }
    // In the memory the picture had, where it is large enough: a new block
    // for every capture of another size costs the system's page faults.
    width_ = width;
    height_ = height;
    stride_ = StrideFor(width);
    bits_.assign(size_t(stride_) * size_t(height), 0);
}

ColorRef PixelImage::GetPixel(int32_t x, int32_t y) const {
    if (!Contains(x, y)) return 0;
    const uint8_t* p = Row(y) + 3 * x;
    return Rgb(p[2], p[1], p[0]);
}

void PixelImage::SetPixel(int32_t x, int32_t y, ColorRef colour) {
    if (!Contains(x, y)) return;
    uint8_t* p = Row(y) + 3 * x;
    p[0] = BlueOf(colour);
    p[1] = GreenOf(colour);
    p[2] = RedOf(colour);
}

void PixelImage::FillRect(const Rect& r, ColorRef colour) {
    const int32_t left = std::max(r.left, 0), right = std::min(r.right, width_ - 1);
    const int32_t top = std::max(r.top, 0), bottom = std::min(r.bottom, height_ - 1);
    if (left > right || top > bottom) return;
    const uint8_t b = BlueOf(colour), g = GreenOf(colour), red = RedOf(colour);
    // One row by pixels, the others copied from it: a desktop fills screens.
    uint8_t* first = Row(top) + 3 * left;
    for (uint8_t* p = first; p < first + 3 * size_t(right - left + 1); p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = red;
    }
    for (int32_t y = top + 1; y <= bottom; ++y) std::memcpy(Row(y) + 3 * left, first, 3 * size_t(right - left + 1));
}

void PixelImage::CopyRect(const PixelImage& source, const Rect& from, int32_t x, int32_t y) {
    // Source pixel (sx, sy) lands on (sx + dx, sy + dy); 64 bits so far-off
    // rectangles cannot overflow.
    const int64_t dx = int64_t(x) - from.left, dy = int64_t(y) - from.top;
    const int64_t left = std::max<int64_t>({from.left, 0, -dx});
    const int64_t top = std::max<int64_t>({from.top, 0, -dy});
    const int64_t right = std::min<int64_t>({from.right, source.width_ - 1, width_ - 1 - dx});
    const int64_t bottom = std::min<int64_t>({from.bottom, source.height_ - 1, height_ - 1 - dy});
    if (left > right || top > bottom) return;
    const size_t bytes = size_t(right - left + 1) * 3;
    for (int64_t sy = top; sy <= bottom; ++sy)
        std::memcpy(Row(int32_t(sy + dy)) + 3 * (left + dx), source.Row(int32_t(sy)) + 3 * left, bytes);
}

}  // namespace zamfor
