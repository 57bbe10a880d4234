#include "platform/PixelImage.h"

#include <algorithm>
#include <stdexcept>

namespace zamfor {

PixelImage::PixelImage(int32_t width, int32_t height, ColorRef fill) {
    if (width < 0 || height < 0) throw std::invalid_argument("PixelImage: negative size");
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    stride_ = StrideFor(width);
    bits_.assign(size_t(stride_) * size_t(height), 0);
    if (fill != 0) FillRect(Rect{0, 0, width - 1, height - 1}, fill);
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
    for (int32_t y = top; y <= bottom; ++y) {
        uint8_t* p = Row(y) + 3 * left;
        for (int32_t x = left; x <= right; ++x, p += 3) {
            p[0] = b;
            p[1] = g;
            p[2] = red;
        }
    }
}

}  // namespace zamfor
