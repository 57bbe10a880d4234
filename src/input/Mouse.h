// Synthesised mouse input into a window: absolute moves of the real cursor,
// clicks and drags at random points of a rectangle, short random hold times,
// and the cursor put back where the user had it.
//
// Points and rectangles are window coordinates of the target window. For the
// random point a rectangle is half-open: x in [left, right), y in [top, bottom).
// Buttons: 0 primary, 1 secondary, 2 middle (0 and 1 follow the system's swap).
// All waits are plain Sleeps: no messages are dispatched meanwhile.
#pragma once

#include <cstdint>

#include "platform/Desktop.h"

namespace zamfor {

// Absolute move to a point of the virtual screen (any monitor); SendInput's result.
uint32_t MoveMouseTo(Desktop& desktop, int32_t x, int32_t y);

// The defaults are what the game is played with.
struct ClickOptions {
    int button = 0;
    bool restore = true;        // put the cursor back where the user had it
    bool doubleClick = false;
    uint32_t restoreDelay = 50;  // ms before the cursor goes back
    uint32_t pressDelay = 50;    // ms between arriving and pressing
    uint32_t holdBase = 25;      // ms the button is held, plus 0 to 7
};
struct DragOptions {
    int button = 0;
    bool restore = true;
    uint32_t restoreDelay = 25;
    uint32_t extraHold = 25;        // ms added to the hold at the drop point
    uint32_t pressDelay = 25;
    bool twoSteps = false;          // two intermediate moves instead of one
    uint32_t afterPressDelay = 25;  // ms between pressing and moving
};
struct HoverOptions {
    bool returnAfter = true;
    uint32_t pause = 100;  // ms before returning
};

// False (and no input sent) when the window no longer exists, or when another
// window lies over it at the point to click or at either end of the drag.
// False too, and nothing sent, while another desktop has the input (a rights
// prompt, the lock screen), and false when Windows refused the input; a
// refused release is tried again for half a second.
bool ClickInRect(Desktop& desktop, WindowId window, const Rect& rect, const ClickOptions& options = {});
bool DragBetweenRects(Desktop& desktop, WindowId window, const Rect& from, const Rect& to,
                      const DragOptions& options = {});
bool HoverInRect(Desktop& desktop, WindowId window, const Rect& rect, const HoverOptions& options = {});

// Whether the user's primary (secondary false) or secondary button is down now.
bool IsMouseButtonDown(Desktop& desktop, bool secondary);

}  // namespace zamfor
