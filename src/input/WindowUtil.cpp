#include "input/WindowUtil.h"

#include "platform/Geometry.h"

namespace zamfor {

void PumpMessages(Desktop& desktop) { desktop.PumpMessages(); }

void SleepPumping(Desktop& desktop, uint32_t ms) {
    const uint32_t start = desktop.GetTickCount();
    // Unsigned difference: a wrap of the tick counter does no harm.
    while (desktop.GetTickCount() - start < ms) {
        PumpMessages(desktop);
        desktop.Sleep(1);
    }
}

bool PointInWindow(Desktop& desktop, WindowId window, int32_t x, int32_t y) {
    WindowRect r;
    if (!desktop.GetWindowRect(window, r)) return false;
    return PointInRect(RectToOrigin(AsInclusive(r)), Point{x, y});
}

WindowId TopLevelWindow(Desktop& desktop, WindowId window) {
    if (window == 0) return 0;
    const WindowId root = desktop.GetDesktopWindow();
    if (window == root) return window;
    WindowId current = window;
    for (;;) {
        const WindowId parent = desktop.GetParent(current);
        if (parent == 0 || parent == root) return current;
        current = parent;
    }
}

bool GetVisibleRect(Desktop& desktop, WindowId window, WindowRect& out) {
    WindowRect outer;
    if (!desktop.GetWindowRect(window, outer)) return false;
    WindowRect seen;
    // Trusted only inside the window: Windows answers in physical pixels
    // while GetWindowRect answers in the caller's, which differ for a
    // program not aware of every monitor's DPI.
    const bool inside = desktop.GetExtendedFrameBounds(window, seen) && seen.left >= outer.left &&
                        seen.top >= outer.top && seen.right <= outer.right && seen.bottom <= outer.bottom &&
                        seen.Width() > 0 && seen.Height() > 0;
    out = inside ? seen : outer;
    return true;
}

bool WindowToScreen(Desktop& desktop, WindowId window, Point& point) {
    WindowRect r;
    if (!desktop.GetWindowRect(window, r)) return false;
    point.x += r.left;
    point.y += r.top;
    return true;
}

}  // namespace zamfor
