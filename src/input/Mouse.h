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

// Absolute move to a screen point of the primary monitor; SendInput's result.
uint32_t MoveMouseTo(Desktop& desktop, int32_t x, int32_t y);
// Window point to screen point, in place.
void WindowToScreen(Desktop& desktop, WindowId window, Point& point);

// False (and no input sent) when the window no longer exists.
bool ClickInRect(Desktop& desktop, WindowId window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 int button, bool restore, bool doubleClick, uint32_t restoreDelay, uint32_t pressDelay,
                 uint32_t holdBase);
bool DragBetweenRects(Desktop& desktop, WindowId window, const Rect& from, const Rect& to, int button,
                      bool restore, uint32_t restoreDelay, uint32_t extraHold, uint32_t pressDelay,
                      bool twoSteps, uint32_t afterPressDelay);
bool HoverInRect(Desktop& desktop, WindowId window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 bool returnAfter, uint32_t pause);

// Whether the user's primary (secondary false) or secondary button is down now.
bool IsMouseButtonDown(Desktop& desktop, bool secondary);

}  // namespace zamfor
