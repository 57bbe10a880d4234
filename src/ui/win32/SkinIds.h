// The resource identifiers grouped as the window code uses them.
#pragma once

#include <cstdint>

#include "controller/ControllerViews.h"
#include "resource.h"
#include "ui/MainWindowLayout.h"

namespace zamfor {

// Button faces: normal, hover, pressed, disabled (98 x 30 each).
struct ButtonFaces {
    uint16_t normal, hover, pressed, disabled;
};
inline constexpr ButtonFaces kCollapseFaces{IDB_COLLAPSE, IDB_COLLAPSE_HOVER, IDB_COLLAPSE_PRESSED, IDB_COLLAPSE_DISABLED};
inline constexpr ButtonFaces kExpandFaces{IDB_EXPAND, IDB_EXPAND_HOVER, IDB_EXPAND_PRESSED, IDB_EXPAND_DISABLED};
inline constexpr ButtonFaces kPlayHintFaces{IDB_PLAY_HINT, IDB_PLAY_HINT_HOVER, IDB_PLAY_HINT_PRESSED,
                                            IDB_PLAY_HINT_DISABLED};
inline constexpr ButtonFaces kShowHintFaces{IDB_SHOW_HINT, IDB_SHOW_HINT_HOVER, IDB_SHOW_HINT_PRESSED,
                                            IDB_SHOW_HINT_DISABLED};
inline constexpr ButtonFaces kAutoplayFaces{IDB_AUTOPLAY, IDB_AUTOPLAY_HOVER, IDB_AUTOPLAY_PRESSED,
                                            IDB_AUTOPLAY_DISABLED};
inline constexpr ButtonFaces kStopFaces{IDB_STOP, IDB_STOP_HOVER, IDB_STOP_PRESSED, IDB_STOP_DISABLED};

// The portable side names the main window's controls too; they must agree.
static_assert(kAutoPlayButton == IDC_AUTOPLAY && kShowHintButton == IDC_SHOW_HINT &&
              kPlayHintButton == IDC_PLAY_HINT && kCollapseButton == IDC_COLLAPSE &&
              kBoardDisplayControl == IDC_BOARD_DISPLAY);

}  // namespace zamfor
