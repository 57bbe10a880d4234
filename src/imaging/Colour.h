// The colour rule every image routine shares.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "platform/Types.h"

namespace zamfor {

// A pixel (b, g, r) matches target with tolerance t when every channel
// differs by at most t; a negative tolerance matches nothing.
inline bool ColourMatches(uint8_t b, uint8_t g, uint8_t r, ColorRef target, int32_t tolerance) {
    return std::abs(int(b) - int(BlueOf(target))) <= tolerance &&
           std::abs(int(g) - int(GreenOf(target))) <= tolerance &&
           std::abs(int(r) - int(RedOf(target))) <= tolerance;
}

inline bool ColourMatches(ColorRef pixel, ColorRef target, int32_t tolerance) {
    return ColourMatches(BlueOf(pixel), GreenOf(pixel), RedOf(pixel), target, tolerance);
}

}  // namespace zamfor
