// The game's pictures that tell where the game is and which screen shows:
// resource id, per-channel tolerance and the share of pixels that may fail.
#pragma once

#include <array>
#include <cstdint>

#include "board/Snapshot.h"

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

// The pictures that mark a snapshot position, tried in order.
struct MarkerRead {
    int position;
    std::array<uint16_t, 4> ids;  // tried in this order; 0 ends the list
    int32_t tolerance;
    int32_t percentage;
};

inline constexpr std::array<MarkerRead, 8> kMarkerReads{{
    {ContinueButton, {{987, 986}}, 55, 20},
    {PanelButton, {{240}}, 55, 10},
    {ContinueGameButton, {{234, 235, 989, 990}}, 55, 20},
    {PlayAgainButton, {{237, 238}}, 75, 20},
    {BoardButton, {{181}}, 55, 10},
    {BoardPopup, {{229}}, 55, 10},
    {SecondPowerup, {{183}}, 45, 10},
    {FirstPowerup, {{184}}, 45, 10},
}};

// How any of the game's pictures is searched for; id 0 for an unknown id.
constexpr AnchorImage SearchOf(uint16_t id) {
    for (const AnchorImage& a : {kHomeIcon, kPanelCorner, kWoodenFrame, kTriangles[0], kTriangles[1], kTriangles[2],
                                 kTriangles[3]})
        if (a.id == id) return a;
    for (const MarkerRead& m : kMarkerReads)
        for (uint16_t i : m.ids)
            if (i == id && id != 0) return AnchorImage{id, m.tolerance, m.percentage};
    return AnchorImage{0, 0, 0};
}

}  // namespace zamfor
