// Every pixel size of the window layer is written for 96 DPI and passes
// through DpiScale at the window's own density: one scaling, no second layout.
#pragma once

#include <array>
#include <cstdint>

#include "ui/ClientRect.h"

namespace zamfor {

inline constexpr int32_t kBaseDpi = 96;

// value x dpi / 96, rounded half away from zero as MulDiv rounds.
constexpr int32_t DpiScale(int32_t value, int32_t dpi) {
    const int64_t product = int64_t(value) * dpi;
    return int32_t(product >= 0 ? (product + kBaseDpi / 2) / kBaseDpi : -((-product + kBaseDpi / 2) / kBaseDpi));
}

// Each edge scaled on its own, so rectangles that touch at 96 DPI still touch
// and ones that did not overlap do not.
constexpr ClientRect DpiScale(const ClientRect& r, int32_t dpi) {
    return ClientRect{DpiScale(r.left, dpi), DpiScale(r.top, dpi), DpiScale(r.right, dpi), DpiScale(r.bottom, dpi)};
}

// The scales, in percent, that the window's pictures are drawn at besides
// 100 %, each a resource of its own (DrawnPictureId).
inline constexpr std::array<int32_t, 6> kDrawnScales{125, 150, 175, 200, 250, 300};

constexpr uint16_t DrawnPictureId(uint16_t id, int32_t percent) { return uint16_t(percent * 100 + id); }

// The drawn scale a picture at dpi comes from: 100 at 96 DPI and below, the
// exact one where there is one, else the next larger, shrunk to fit (past
// the largest, the largest is enlarged).
constexpr int32_t DrawnScaleFor(int32_t dpi) {
    if (dpi <= kBaseDpi) return 100;
    for (const int32_t percent : kDrawnScales)
        if (percent * kBaseDpi >= dpi * 100) return percent;
    return kDrawnScales.back();
}

}  // namespace zamfor
