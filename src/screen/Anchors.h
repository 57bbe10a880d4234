// The game's pictures that tell where the game is and which screen shows:
// resource id, per-channel tolerance and the share of pixels that may fail.
#pragma once

#include <array>
#include <cstdint>

namespace zamfor {

struct AnchorImage {
    uint16_t id;
    int32_t tolerance;
    int32_t percentage;
};

inline constexpr AnchorImage kHomeIcon{988, 45, 15};
inline constexpr AnchorImage kPanelCorner{239, 45, 5};
inline constexpr AnchorImage kWoodenFrame{236, 45, 10};
inline constexpr std::array<AnchorImage, 4> kTriangles{
    {{169, 55, 15}, {168, 55, 15}, {243, 55, 15}, {242, 55, 15}}};

}  // namespace zamfor
