// The main window's pixel geometry: the buttons' places, the window at a
// display's density and the Collapse/Expand step.
#pragma once

#include <array>
#include <cstdint>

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
    friend bool operator==(const ControlPlace&, const ControlPlace&) = default;
};

// Client coordinates at 96 DPI; the skin's button slots are drawn around them.
inline constexpr std::array<ControlPlace, 4> kButtonPlaces{{
    {1004, RectAt(11, 237, kButtonWidth, kButtonHeight)},   // Show Hint
    {1005, RectAt(11, 270, kButtonWidth, kButtonHeight)},   // Play Hint
    {1003, RectAt(118, 237, kButtonWidth, kButtonHeight)},  // AutoPlay
    {1006, RectAt(118, 270, kButtonWidth, kButtonHeight)},  // Collapse
}};

// Where the template's dialog units put the board display at 96 DPI; the
// skin's frame is drawn around it.
inline constexpr ClientRect kDisplayPlace{8, 11, 220, 188};

// The skin's dark slots that the panes are written into, at 96 DPI: the
// statistics read-out (panes 2 to 5) and the status strip (panes 0 and 1).
inline constexpr ClientRect kReadoutSlot{4, 190, 223, 224};
inline constexpr ClientRect kStatusStripSlot{0, 305, kSkinWidth, kSkinHeight};

// The whole window at a density: the 96-DPI window scaled by dpi / 96. The
// window's outer size is not the layout's: it is the frame the system draws
// at the density around this client (the main window derives it).
struct WindowLayout {
    int32_t dpi;
    int32_t clientWidth;     // expanded
    int32_t clientHeight;
    int32_t collapseHeight;  // what Collapse takes off the client, and the skin row shown from then
    ClientRect display;
    std::array<ControlPlace, 4> buttons;  // expanded
    friend bool operator==(const WindowLayout&, const WindowLayout&) = default;
};

WindowLayout MainWindowAt(int32_t dpi);

// One press of Collapse/Expand, from the state the window is in.
struct CollapseStep {
    int32_t dy;               // added to the four buttons' tops and the window's bottom
    bool showDisplay;         // the board display's visibility afterwards
    bool expanded;            // the state afterwards
    const char* buttonText;   // the Collapse button's text afterwards
    bool showHintEnabled;     // Show Hint afterwards
    friend bool operator==(const CollapseStep&, const CollapseStep&) = default;
};

CollapseStep CollapseExpand(bool expanded, bool autoPlayOn, int32_t collapseHeight = kCollapseHeight);

}  // namespace zamfor
