// Every pixel size of the window layer is written for 96 DPI and passes
// through DpiScale at the window's own density: one scaling, no second layout.
#pragma once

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

}  // namespace zamfor
