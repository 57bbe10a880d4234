// A rectangle of a window's client area as Win32 gives and takes it (RECT):
// right and bottom lie just outside. Panes, controls and the window's own
// rectangle use it; the reader's inclusive rectangles never meet it.
#pragma once

#include <cstdint>

namespace zamfor {

struct ClientRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr ClientRect OffsetY(int32_t dy) const { return ClientRect{left, top + dy, right, bottom + dy}; }
    friend bool operator==(const ClientRect&, const ClientRect&) = default;
};

constexpr ClientRect RectAt(int32_t x, int32_t y, int32_t width, int32_t height) {
    return ClientRect{x, y, x + width, y + height};
}

}  // namespace zamfor
