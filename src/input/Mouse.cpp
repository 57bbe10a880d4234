#include "input/Mouse.h"

#include "input/WindowUtil.h"

namespace zamfor {
namespace {

constexpr int kReleaseAttempts = 5;
constexpr uint32_t kReleaseRetryMs = 100;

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

// An absolute move to a point of the virtual screen, which spans every
// monitor (without the virtual-desktop flag 0 to 65535 would span only the
// primary one, and a game on another monitor would be clicked at the
// primary's edge), with any button flags: a press or release that names its
// point lands there even if the cursor was moved meanwhile, by the player
// or, under Wine, by the game's process replaying an older warp.
InputRecord AbsoluteAt(Desktop& desktop, Point p, uint32_t buttons = 0) {
    int32_t left = desktop.GetSystemMetrics(kSmXVirtualScreen), top = desktop.GetSystemMetrics(kSmYVirtualScreen);
    int32_t width = desktop.GetSystemMetrics(kSmCxVirtualScreen), height = desktop.GetSystemMetrics(kSmCyVirtualScreen);
    if (width <= 1 || height <= 1) {
        left = top = 0;
        width = desktop.GetSystemMetrics(kSmCxScreen);
        height = desktop.GetSystemMetrics(kSmCyScreen);
    }
    const int32_t dx = int32_t(65535.0 / (width - 1) * (p.x - left));
    const int32_t dy = int32_t(65535.0 / (height - 1) * (p.y - top));
    return InputRecord::Mouse(dx, dy, kMouseEventMove | kMouseEventAbsolute | kMouseEventVirtualDesk | buttons);
}

bool SendButton(Desktop& desktop, Point at, uint32_t flags) {
    return desktop.SendInput(AbsoluteAt(desktop, at, flags)) == 1;
}

// A release refused (the input desktop switched away meanwhile) would leave
// the button held: it is tried again a few times.
bool Release(Desktop& desktop, Point at, uint32_t up) {
    for (int attempt = 0; attempt < kReleaseAttempts; ++attempt) {
        if (SendButton(desktop, at, up)) return true;
        desktop.Sleep(kReleaseRetryMs);
    }
    return false;
}

// Whether the press and the release both went out.
bool ClickOnce(Desktop& desktop, Point at, uint32_t down, uint32_t up, uint32_t holdBase) {
    if (!SendButton(desktop, at, down)) return false;
    desktop.Sleep(holdBase + uint32_t(desktop.Rand() % 8));
    return Release(desktop, at, up);
}

// Input goes to whatever lies at the point, so a window over the target
// there (one of our own included) would get the click instead.
bool TargetAt(Desktop& desktop, WindowId window, Point screen) {
    return TopLevelWindow(desktop, desktop.WindowFromPoint(screen)) == TopLevelWindow(desktop, window);
}

int32_t StepTowards(int32_t from, int32_t to, int32_t step) { return to > from ? from + step : from - step; }

}  // namespace

uint32_t MoveMouseTo(Desktop& desktop, int32_t x, int32_t y) {
    return desktop.SendInput(AbsoluteAt(desktop, Point{x, y}));
}

bool ClickInRect(Desktop& desktop, WindowId window, const Rect& rect, const ClickOptions& options) {
    const int button = SwapIfNeeded(desktop, options.button);
    Point target = DrawPointIn(desktop, rect);
    if (!desktop.IsWindow(window) || !desktop.IsInputDesktopOurs()) return false;
    // Where the cursor cannot be read (another desktop has the input), it is not put back.
    Point saved;
    const bool restore = options.restore && desktop.GetCursorPos(saved);

    const uint32_t down = button == 0 ? kMouseEventLeftDown : button == 1 ? kMouseEventRightDown : kMouseEventMiddleDown;
    const uint32_t up = button == 0 ? kMouseEventLeftUp : button == 1 ? kMouseEventRightUp : kMouseEventMiddleUp;
    // The window may close between the two calls: then click nowhere.
    if (!WindowToScreen(desktop, window, target) || !TargetAt(desktop, window, target)) return false;
    if (MoveMouseTo(desktop, target.x, target.y) != 1) return false;
    desktop.Sleep(options.pressDelay);
    bool sent = ClickOnce(desktop, target, down, up, options.holdBase);
    if (sent && options.doubleClick) {
        desktop.Sleep(10);
        sent = ClickOnce(desktop, target, down, up, options.holdBase);
    }
    if (restore && desktop.IsInputDesktopOurs()) {
        desktop.Sleep(options.restoreDelay);
        MoveMouseTo(desktop, saved.x, saved.y);
    }
    return sent;
}

bool DragBetweenRects(Desktop& desktop, WindowId window, const Rect& from, const Rect& to,
                      const DragOptions& options) {
    const int button = SwapIfNeeded(desktop, options.button);
    if (!desktop.IsWindow(window) || !desktop.IsInputDesktopOurs()) return false;
    Point saved;
    const bool restore = options.restore && desktop.GetCursorPos(saved);

    Point start = DrawPointIn(desktop, from);
    Point end = DrawPointIn(desktop, to);
    if (!WindowToScreen(desktop, window, start) || !WindowToScreen(desktop, window, end)) return false;
    if (!TargetAt(desktop, window, start) || !TargetAt(desktop, window, end)) return false;

    // Only left and right are known here; anything but the primary drags right.
    const uint32_t down = button == 0 ? kMouseEventLeftDown : kMouseEventRightDown;
    const uint32_t up = button == 0 ? kMouseEventLeftUp : kMouseEventRightUp;
    if (MoveMouseTo(desktop, start.x, start.y) != 1) return false;
    desktop.Sleep(options.pressDelay);
    if (!SendButton(desktop, start, down)) return false;
    desktop.Sleep(options.afterPressDelay);

    // Intermediate moves so the page sees a drag rather than a jump.
    const int32_t k = options.twoSteps ? 3 : 2;
    const int32_t sx = (end.x > start.x ? end.x - start.x : start.x - end.x) / k;
    const int32_t sy = (end.y > start.y ? end.y - start.y : start.y - end.y) / k;
    MoveMouseTo(desktop, StepTowards(start.x, end.x, sx), StepTowards(start.y, end.y, sy));
    desktop.Sleep(50);
    if (options.twoSteps) {
        MoveMouseTo(desktop, StepTowards(start.x, end.x, 2 * sx), StepTowards(start.y, end.y, 2 * sy));
        desktop.Sleep(50);
    }
    MoveMouseTo(desktop, end.x + 1, end.y - 1);
    desktop.Sleep(50);
    MoveMouseTo(desktop, end.x, end.y);
    desktop.Sleep(100);
    desktop.Sleep(8 + options.extraHold + uint32_t(desktop.Rand() % 8));
    const bool dropped = Release(desktop, end, up);
    if (restore && desktop.IsInputDesktopOurs()) {
        desktop.Sleep(options.restoreDelay);
        MoveMouseTo(desktop, saved.x, saved.y);
    }
    return dropped;
}

bool HoverInRect(Desktop& desktop, WindowId window, const Rect& rect, const HoverOptions& options) {
    Point target = DrawPointIn(desktop, rect);
    if (!desktop.IsWindow(window) || !desktop.IsInputDesktopOurs()) return false;
    Point saved;
    const bool returnAfter = options.returnAfter && desktop.GetCursorPos(saved);
    if (!WindowToScreen(desktop, window, target)) return false;
    if (MoveMouseTo(desktop, target.x, target.y) != 1) return false;
    if (returnAfter && desktop.IsInputDesktopOurs()) {
        desktop.Sleep(options.pause);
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
