// Waiting with the windows kept alive, and window geometry.
#pragma once

#include <cstdint>

#include "platform/Desktop.h"

namespace zamfor {

// Dispatches every message waiting in the calling thread's queue.
void PumpMessages(Desktop& desktop);
// Returns after at least ms milliseconds, pumping messages about every
// millisecond meanwhile; 0 returns at once without pumping.
void SleepPumping(Desktop& desktop, uint32_t ms);

// 0 <= x <= right - left and 0 <= y <= bottom - top of the window's GetWindowRect.
bool PointInWindow(Desktop& desktop, WindowId window, int32_t x, int32_t y);
// The outermost ancestor below the desktop, following GetParent (so an owned
// pop-up leads to its owner). 0 gives 0; the desktop gives itself.
WindowId TopLevelWindow(Desktop& desktop, WindowId window);
// The rectangle a person sees of a top-level window (its extended frame
// bounds, without the invisible resize borders), else its GetWindowRect:
// where the window manager does not answer, nothing of it is invisible.
// For judging by eye what lies where; the mouse still hits the borders.
bool GetVisibleRect(Desktop& desktop, WindowId window, WindowRect& out);
// Window point to screen point in place, via GetWindowRect's top-left
// corner; false (point unchanged) when the window is gone.
bool WindowToScreen(Desktop& desktop, WindowId window, Point& point);

}  // namespace zamfor
