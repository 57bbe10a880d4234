// Playing the solver's move codes as mouse input on the game window, and the
// two helpers that keep the game in front.
#include <cmath>

#include "input/Mouse.h"
#include "input/WindowUtil.h"
#include "screen/GameScreen.h"

namespace zamfor {
namespace {

constexpr uint32_t kSuperPopPauseMs = 3000;  // let the game show its super-pop bonus

bool BothCornersInWindow(Desktop& desktop, WindowId window, const Rect& r) {
    return PointInWindow(desktop, window, r.left, r.top) && PointInWindow(desktop, window, r.right, r.bottom);
}

}  // namespace

void GameScreen::ParkCursor() {
    const Point park = p_.snapshot.points.parkingPoint;
    HoverInRect(p_.desktop, gameWindow_, ToScreenScale(SquareAround(3, park.x, park.y)));
}

bool GameScreen::PlayMoves(const std::vector<int32_t>& moves) {
    Desktop& desktop = p_.desktop;
    // 1.
    if (!IsAreaLocated() || IsMouseButtonDown(desktop, false) || moves.empty() || GameRunsAboveUs()) return true;
    // A rights prompt or the lock screen has the input: nothing is sent.
    if (!desktop.IsInputDesktopOurs()) return false;
    for (size_t i = 0; i < moves.size(); ++i) {
        const int32_t code = moves[i];
        // 2.1 to 2.3, again before every code: the waits below run the
        // controller's timers and commands, which may change any of this.
        if (!p_.flags.autoPlayOn) return true;
        if (code == PlayAgainButton && !p_.settings.AlwaysPlayAgain && !p_.flags.playHintMode) return true;
        if (!IsGameForeground()) return true;

        if (code == kHintMoveCode) {
            // 2.4: read once; the search thread may write them meanwhile.
            const Point hint = p_.solver.HintPoint();
            const Point target = p_.solver.PowerupTarget();
            // A click or drop that was not sent whole (Windows refused it, or
            // a window came over the point) is no move played: it and the
            // rest wait for the next step.
            if (target == kNoPoint) {
                const Rect around = ToScreenScale(SquareAround(3, hint.x, hint.y));
                if (BothCornersInWindow(desktop, gameWindow_, around) && !ClickInRect(desktop, gameWindow_, around))
                    return false;
            } else if (BothCornersInWindow(desktop, gameWindow_, ToScreenScale(SquareAround(3, target.x, target.y)))) {
                if (!DragBetweenRects(desktop, gameWindow_, ToScreenScale(SquareAround(1, hint.x, hint.y)),
                                      ToScreenScale(SquareAround(1, target.x, target.y))))
                    return false;
                p_.solver.PowerupStarted(desktop.GetTickCount());
            }
            ParkCursor();
            SleepPumping(desktop, 25);
            ParkCursor();
            if (p_.solver.SuperPopChosen() && (p_.settings.numbersolve <= 1 || p_.settings.bsuperpops))
                SleepPumping(desktop, kSuperPopPauseMs);
        } else if (code >= 0 && code < kSnapshotLength) {
            // 2.5: a game button. An unused entry has no width and is never clicked.
            const Rect button = ToScreenScale(p_.snapshot.rects[size_t(code)]);
            if (!IsEmptyRect(button) && BothCornersInWindow(desktop, gameWindow_, button) &&
                !ClickInRect(desktop, gameWindow_, button))
                return false;
        }
        // 2.6.
        if (i + 1 < moves.size()) SleepPumping(desktop, StepInterval(p_.settings));
    }
    return true;
}

Rect GameScreen::ToScreenScale(const Rect& r) const {
    if (p_.state.pageScale == 1.0 || IsEmptyRect(r)) return r;
    const Point topLeft = ToScreenScale(Point{r.left, r.top}), bottomRight = ToScreenScale(Point{r.right, r.bottom});
    return Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

Point GameScreen::ToScreenScale(Point p) const {
    const double k = p_.state.pageScale;
    if (k == 1.0) return p;
    // The page pixel's middle.
    const PagePoint o = p_.state.pageOrigin;
    return Point{int32_t(std::floor(o.x + (p.x + 0.5) * k)), int32_t(std::floor(o.y + (p.y + 0.5) * k))};
}

bool GameScreen::GameRunsAboveUs() { return gameWindow_ != 0 && p_.desktop.RunsAboveUs(gameWindow_); }

bool GameScreen::IsGameForeground() { return IsAreaLocated() && p_.desktop.GetForegroundWindow() == gameWindow_; }

bool GameScreen::BringGameToFront() {
    Desktop& d = p_.desktop;
    if (gameWindow_ == 0) return false;
    // Windows raises a window made foreground; Wine without a window manager
    // does not. Raising it first works on both and costs Windows nothing.
    d.SetWindowPos(gameWindow_, kHwndTop, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoOwnerZOrder);
    if (d.SetForegroundWindow(gameWindow_) && d.GetForegroundWindow() == gameWindow_) return true;
    // Windows' foreground lock refuses a program that is not in front (Wine
    // has none). For the one call, the thread in front shares its input
    // with ours, which the lock allows; no key reaches any program.
    const uint32_t front = d.GetWindowThreadProcessId(d.GetForegroundWindow());
    const uint32_t mine = d.GetCurrentThreadId();
    if (front != 0 && front != mine && d.AttachThreadInput(mine, front, true)) {
        d.SetForegroundWindow(gameWindow_);
        d.AttachThreadInput(mine, front, false);
    }
    return d.GetForegroundWindow() == gameWindow_;
}

}  // namespace zamfor
