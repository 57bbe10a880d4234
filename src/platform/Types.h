// Small value types shared by every layer. Coordinates are window coordinates
// of the game window unless a function says otherwise.
#pragma once

#include <cstdint>

namespace zamfor {

struct Point {
    int32_t x = -1;
    int32_t y = -1;

    friend bool operator==(const Point&, const Point&) = default;
};

// (-1, -1) means "no point".
inline constexpr Point kNoPoint{-1, -1};

// Inclusive rectangle: the right column and the bottom row belong to it.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left + 1; }
    constexpr int32_t Height() const { return bottom - top + 1; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A window's rectangle as the system reports it (GetWindowRect, a window's
// placement): right and bottom lie just outside the window. Its own type so
// that it cannot be passed where an inclusive rectangle is meant.
struct WindowRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The one place a window rectangle becomes an inclusive one, taken as it
// stands: one column and one row more than the window. The reader's window
// snapshot and its point-in-window test read it so on purpose.
constexpr Rect AsInclusive(const WindowRect& r) { return Rect{r.left, r.top, r.right, r.bottom}; }
// The pixels the window covers, exactly.
constexpr Rect CoveredPixels(const WindowRect& r) { return Rect{r.left, r.top, r.right - 1, r.bottom - 1}; }

// 0x00BBGGRR, as a Windows COLORREF.
using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t RedOf(ColorRef c) { return uint8_t(c & 0xFF); }
constexpr uint8_t GreenOf(ColorRef c) { return uint8_t((c >> 8) & 0xFF); }
constexpr uint8_t BlueOf(ColorRef c) { return uint8_t((c >> 16) & 0xFF); }

// Opaque window identity (an HWND on Windows, a simulated id elsewhere); 0 is none.
using WindowId = uintptr_t;

}  // namespace zamfor
