// The pixel view every image routine works on: 24 bits per pixel, rows stored
// bottom-up (the first stored row is the picture's bottom row), blue, green,
// red byte order, each row padded to a multiple of 4 bytes. This is the
// layout GetDIBits and a bottom-up 24-bit DIB section use, so a Windows
// capture can be copied in with one memcpy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

namespace zamfor {

class PixelImage {
public:
    PixelImage() = default;
    // A picture of width x height pixels, every pixel set to fill.
    PixelImage(int32_t width, int32_t height, ColorRef fill = 0);

    // Makes the picture width x height for a caller that writes every pixel:
    // at the same size the old pixels stay (no pass over them), at another
    // the picture is black.
    void SetSize(int32_t width, int32_t height);

    static constexpr int32_t StrideFor(int32_t width) { return ((width * 24 + 31) / 32) * 4; }

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Stride() const { return stride_; }
    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }

    // Raw rows: stored row 0 is the bottom row of the picture.
    uint8_t* Bits() { return bits_.data(); }
    const uint8_t* Bits() const { return bits_.data(); }
    size_t SizeBytes() const { return bits_.size(); }

    // First byte of picture row y (counted from the top) — (height-1-y)*stride.
    uint8_t* Row(int32_t y) { return bits_.data() + size_t(height_ - 1 - y) * size_t(stride_); }
    const uint8_t* Row(int32_t y) const {
        return bits_.data() + size_t(height_ - 1 - y) * size_t(stride_);
    }

    bool Contains(int32_t x, int32_t y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // Pixel access with y counted from the top. Reading outside the picture
    // gives black; writing outside is ignored.
    ColorRef GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, ColorRef colour);
    // Fills the inclusive rectangle, clipped to the picture.
    void FillRect(const Rect& r, ColorRef colour);
    // Copies the inclusive rectangle `from` of another picture so that its
    // top-left corner lands on (x, y) here. Only what lies inside both
    // pictures is copied; the rest of this picture is left as it is.
    void CopyRect(const PixelImage& source, const Rect& from, int32_t x, int32_t y);

    friend bool operator==(const PixelImage&, const PixelImage&) = default;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t stride_ = 0;
    std::vector<uint8_t> bits_;
};

}  // namespace zamfor
