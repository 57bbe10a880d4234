#include "input/Mouse.h"

namespace zamfor {
namespace {

int SwapIfNeeded(Desktop& desktop, int button) {
    if (button < 2 && desktop.GetSystemMetrics(kSmSwapButton) != 0) return 1 - button;
    return button;
}

// A random coordinate in [low, high). An empty or inverted range gives low:
// rand() mod 0 is undefined, and a negative span would land outside the
// rectangle. The draw still happens so the sequence of draws stays the same.
int32_t DrawIn(Desktop& desktop, int32_t low, int32_t high) {
    const int r = desktop.Rand();
    const int64_t span = int64_t(high) - low;
    return span > 0 ? int32_t(low + r % span) : low;
}

// A random point of the half-open rectangle; x is drawn before y.
Point DrawPointIn(Desktop& desktop, const Rect& r) {
    Point p;
    p.x = DrawIn(desktop, r.left, r.right);
    p.y = DrawIn(desktop, r.top, r.bottom);
    return p;
}

void SendButton(Desktop& desktop, uint32_t flags) { desktop.SendInput(InputRecord::Mouse(0, 0, flags)); }

void ClickOnce(Desktop& desktop, uint32_t down, uint32_t up, uint32_t holdBase) {
    SendButton(desktop, down);
    desktop.Sleep(holdBase + uint32_t(desktop.Rand() % 8));
    SendButton(desktop, up);
}

int32_t StepTowards(int32_t from, int32_t to, int32_t step) { return to > from ? from + step : from - step; }

}  // namespace

uint32_t MoveMouseTo(Desktop& desktop, int32_t x, int32_t y) {
    const int32_t width = desktop.GetSystemMetrics(kSmCxScreen);
    const int32_t height = desktop.GetSystemMetrics(kSmCyScreen);
    const int32_t dx = int32_t(65535.0 / (width - 1) * x);
    const int32_t dy = int32_t(65535.0 / (height - 1) * y);
    return desktop.SendInput(InputRecord::Mouse(dx, dy, kMouseEventMove | kMouseEventAbsolute));
}

void WindowToScreen(Desktop& desktop, WindowId window, Point& point) {
    Rect r;
    desktop.GetWindowRect(window, r);
    point.x += r.left;
    point.y += r.top;
}

bool ClickInRect(Desktop& desktop, WindowId window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 int button, bool restore, bool doubleClick, uint32_t restoreDelay, uint32_t pressDelay,
                 uint32_t holdBase) {
    button = SwapIfNeeded(desktop, button);
    Point target = DrawPointIn(desktop, Rect{left, top, right, bottom});
    if (!desktop.IsWindow(window)) return false;
    Point saved;
    if (restore) desktop.GetCursorPos(saved);

    const uint32_t down = button == 0 ? kMouseEventLeftDown : button == 1 ? kMouseEventRightDown : kMouseEventMiddleDown;
    const uint32_t up = button == 0 ? kMouseEventLeftUp : button == 1 ? kMouseEventRightUp : kMouseEventMiddleUp;
    WindowToScreen(desktop, window, target);
    MoveMouseTo(desktop, target.x, target.y);
    desktop.Sleep(pressDelay);
    ClickOnce(desktop, down, up, holdBase);
    if (doubleClick) {
        desktop.Sleep(10);
        ClickOnce(desktop, down, up, holdBase);
    }
    if (restore) {
        desktop.Sleep(restoreDelay);
        MoveMouseTo(desktop, saved.x, saved.y);
    }
    return true;
}

bool DragBetweenRects(Desktop& desktop, WindowId window, const Rect& from, const Rect& to, int button,
                      bool restore, uint32_t restoreDelay, uint32_t extraHold, uint32_t pressDelay,
                      bool twoSteps, uint32_t afterPressDelay) {
    button = SwapIfNeeded(desktop, button);
    if (!desktop.IsWindow(window)) return false;
    Point saved;
    if (restore) desktop.GetCursorPos(saved);

    Point start = DrawPointIn(desktop, from);
    Point end = DrawPointIn(desktop, to);
    WindowToScreen(desktop, window, start);
    WindowToScreen(desktop, window, end);

    // Only left and right are known here; anything but the primary drags right.
    const uint32_t down = button == 0 ? kMouseEventLeftDown : kMouseEventRightDown;
    const uint32_t up = button == 0 ? kMouseEventLeftUp : kMouseEventRightUp;
    MoveMouseTo(desktop, start.x, start.y);
    desktop.Sleep(pressDelay);
    SendButton(desktop, down);
    desktop.Sleep(afterPressDelay);

    // Intermediate moves so the page sees a drag rather than a jump.
    const int32_t k = twoSteps ? 3 : 2;
    const int32_t sx = (end.x > start.x ? end.x - start.x : start.x - end.x) / k;
    const int32_t sy = (end.y > start.y ? end.y - start.y : start.y - end.y) / k;
    MoveMouseTo(desktop, StepTowards(start.x, end.x, sx), StepTowards(start.y, end.y, sy));
    desktop.Sleep(50);
    if (twoSteps) {
        MoveMouseTo(desktop, StepTowards(start.x, end.x, 2 * sx), StepTowards(start.y, end.y, 2 * sy));
        desktop.Sleep(50);
    }
    MoveMouseTo(desktop, end.x + 1, end.y - 1);
    desktop.Sleep(50);
    MoveMouseTo(desktop, end.x, end.y);
    desktop.Sleep(100);
    desktop.Sleep(8 + extraHold + uint32_t(desktop.Rand() % 8));
    SendButton(desktop, up);
    if (restore) {
        desktop.Sleep(restoreDelay);
        MoveMouseTo(desktop, saved.x, saved.y);
    }
    return true;
}

bool HoverInRect(Desktop& desktop, WindowId window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 bool returnAfter, uint32_t pause) {
    Point target = DrawPointIn(desktop, Rect{left, top, right, bottom});
    if (!desktop.IsWindow(window)) return false;
    Point saved;
    if (returnAfter) desktop.GetCursorPos(saved);
    WindowToScreen(desktop, window, target);
    MoveMouseTo(desktop, target.x, target.y);
    if (returnAfter) {
        desktop.Sleep(pause);
        MoveMouseTo(desktop, saved.x, saved.y);
    }
    return true;
}

bool IsMouseButtonDown(Desktop& desktop, bool secondary) {
    const bool swapped = desktop.GetSystemMetrics(kSmSwapButton) != 0;
    // GetAsyncKeyState reports the physical buttons.
    const int vk = (secondary != swapped) ? kVkRButton : kVkLButton;
    return (desktop.GetAsyncKeyState(vk) & 0x8000) != 0;
}

}  // namespace zamfor
