// The pictures of the main window, drawn for where the window puts them.
#pragma once

#include "Canvas.h"
#include "Font.h"

namespace artwork {

// The main window's client area at 96 DPI, which the skin fills.
inline constexpr int kSkinWidth = 227;
inline constexpr int kSkinHeight = 328;
inline constexpr int kButtonWidth = 98;
inline constexpr int kButtonHeight = 30;
// Rows of the skin shown while the window is collapsed start here.
inline constexpr int kCollapseHeight = 232;

// The buttons' fixed places in the client area.
struct Slot {
    int x, y;
};
inline constexpr Slot kShowHintSlot{11, 237};
inline constexpr Slot kPlayHintSlot{11, 270};
inline constexpr Slot kAutoPlaySlot{118, 237};
inline constexpr Slot kCollapseSlot{118, 270};

// The board display control: 5,7 141 x 109 dialog units of "MS Sans Serif"
// 8 pt are these pixels (right and bottom outside); it shows the skin's own
// pixels of the same place, so its frame is drawn around them.
inline constexpr int kDisplayLeft = 8;
inline constexpr int kDisplayTop = 11;
inline constexpr int kDisplayRight = 220;
inline constexpr int kDisplayBottom = 188;

// The ground around the buttons: a button's corners are painted with it, so
// the face sits in its slot without a seam.
Colour TrayColour();

enum class ButtonFace { Collapse, Expand, PlayHint, ShowHint, AutoPlay, Stop };
enum class ButtonState { Normal, Hover, Pressed, Disabled };

// Drawn at `scale` times their 96-DPI size.
Canvas DrawButton(const Font& font, ButtonFace face, ButtonState state, float scale = 1);
Canvas DrawSkin(const Font& font, float scale = 1);
Canvas DrawArrow(float scale = 1);
Canvas DrawProgramIcon(int size);
Canvas DrawTestSoundIcon(float scale = 1);
Canvas DrawBrowseSoundIcon(float scale = 1);

// The balloon colours of the game, shared by the icon and the skin.
Colour BalloonBlue();
Colour BalloonRed();
Colour BalloonGreen();
Colour BalloonYellow();
Colour BalloonPurple();
// A shaded balloon with its highlight and knot.
void DrawBalloon(Canvas& canvas, float cx, float cy, float radius, Colour body, float opacity = 1);

}  // namespace artwork
