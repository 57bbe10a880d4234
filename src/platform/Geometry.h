// Point and rectangle arithmetic; rectangles are inclusive unless a function
// says otherwise. Integer division truncates towards zero.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/Types.h"

namespace zamfor {

inline float PointDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // Squared in 64 bits so far-apart points cannot overflow.
    const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
    return float(std::sqrt(double(float(dx * dx + dy * dy))));
}

constexpr Point RectCentre(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return Point{left + (right - left + 1) / 2, top + (bottom - top + 1) / 2};
}
constexpr Point RectCentre(const Rect& r) { return RectCentre(r.left, r.top, r.right, r.bottom); }

constexpr bool PointsEqual(int32_t x1, int32_t y1, int32_t x2, int32_t y2) { return x1 == x2 && y1 == y2; }

constexpr bool PointInRect(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x, int32_t y) {
    return left <= x && x <= right && top <= y && y <= bottom;
}
constexpr bool PointInRect(const Rect& r, Point p) { return PointInRect(r.left, r.top, r.right, r.bottom, p.x, p.y); }

constexpr Rect SquareAround(int32_t half, int32_t x, int32_t y) { return Rect{x - half, y - half, x + half, y + half}; }

constexpr Rect OffsetRectX(const Rect& r, int32_t dx) { return Rect{r.left + dx, r.top, r.right + dx, r.bottom}; }
constexpr Rect OffsetRectY(const Rect& r, int32_t dy) { return Rect{r.left, r.top + dy, r.right, r.bottom + dy}; }
constexpr Rect OffsetRectXY(const Rect& r, int32_t dx, int32_t dy) { return OffsetRectY(OffsetRectX(r, dx), dy); }
constexpr Rect RectToOrigin(const Rect& r) { return Rect{0, 0, r.right - r.left, r.bottom - r.top}; }

// Inclusive rectangles: the pixels both hold, which may be none.
constexpr Rect IntersectRect(const Rect& a, const Rect& b) {
    return Rect{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
}
constexpr bool RectsOverlap(const Rect& a, const Rect& b) {
    const Rect i = IntersectRect(a, b);
    return i.left <= i.right && i.top <= i.bottom;
}
// The smallest rectangle holding both.
constexpr Rect UnionRect(const Rect& a, const Rect& b) {
    return Rect{a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

}  // namespace zamfor
