// The main window's pixel geometry: the buttons' fixed places, the
// adaptation to a denser display and the Collapse/Expand step.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "ui/ClientRect.h"

namespace zamfor {

// Controls of the main window that the layout moves.
inline constexpr uint16_t kCollapseButton = 1006;
inline constexpr uint16_t kBoardDisplayControl = 1009;

// The skin (bitmap 156) and the button images are drawn for these sizes.
inline constexpr int32_t kSkinWidth = 227;
inline constexpr int32_t kSkinHeight = 328;
inline constexpr int32_t kButtonWidth = 98;
inline constexpr int32_t kButtonHeight = 30;

// How far the buttons and the bottom edge move when the board is folded
// away; also the skin row the collapsed window starts painting from.
inline constexpr int32_t kCollapseHeight = 232;

struct ControlPlace {
    uint16_t id;
    ClientRect rect;
};

// Client coordinates; the skin's button slots are drawn around them.
inline constexpr std::array<ControlPlace, 4> kButtonPlaces{{
    {1004, RectAt(11, 237, kButtonWidth, kButtonHeight)},   // Show Hint
    {1005, RectAt(11, 270, kButtonWidth, kButtonHeight)},   // Play Hint
    {1003, RectAt(118, 237, kButtonWidth, kButtonHeight)},  // AutoPlay
    {1006, RectAt(118, 270, kButtonWidth, kButtonHeight)},  // Collapse
}};

// What a denser display changes: the board display's place and the client
// area, which grows below the skin. The buttons keep their pixel places. The
// window's outer size is not the layout's: it is the frame the system draws at
// the density around this client (the main window derives it).
struct DensityLayout {
    ClientRect display;
    int32_t clientWidth;
    int32_t clientHeight;
    friend bool operator==(const DensityLayout&, const DensityLayout&) = default;
};

// The template's own layout at 96 DPI: the skin's size, and the board display
// where the template's dialog units put it there. A window that started at a
// higher density and is moved to a 96-DPI monitor takes it.
inline constexpr DensityLayout kTemplateLayout{ClientRect{8, 11, 220, 188}, kSkinWidth, kSkinHeight};

// From the horizontal and vertical pixels per inch; none when the template's
// own size stands (96 DPI and a little above).
std::optional<DensityLayout> AdaptToDensity(int32_t dpiX, int32_t dpiY);

// One press of Collapse/Expand, from the state the window is in.
struct CollapseStep {
    int32_t dy;               // added to the four buttons' tops and the window's bottom
    bool showDisplay;         // the board display's visibility afterwards
    bool expanded;            // the state afterwards
    const char* buttonText;   // the Collapse button's text afterwards
    bool showHintEnabled;     // Show Hint afterwards
    friend bool operator==(const CollapseStep&, const CollapseStep&) = default;
};

CollapseStep CollapseExpand(bool expanded, bool autoPlayOn);

}  // namespace zamfor
