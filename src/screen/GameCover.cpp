// Windows over the game. A capture shows whatever lies in front, so a board
// read through another window is wrong, and a click there reaches that
// window instead of the game.
#include <initializer_list>

#include "input/WindowUtil.h"
#include "platform/Geometry.h"
#include "screen/GameScreen.h"

namespace zamfor {

bool GameScreen::KeepOwnWindowOutOfCaptures() {
    Desktop& d = p_.desktop;
    // A remote player sees the screen as captured, and would not see our
    // window at all; before version 2004 Windows takes the request as
    // WDA_MONITOR and the window shows black in every capture. There it
    // stays in captures, and the covered-board rule keeps us from reading it.
    const bool exclude = d.GetWindowsBuild() >= kExcludeFromCaptureBuild && d.GetSystemMetrics(kSmRemoteSession) == 0;
    if (ownWindow_ != 0 && !exclude) d.SetWindowDisplayAffinity(ownWindow_, kWdaNone);
    ownWindowCaptured_ = ownWindow_ == 0 || !exclude || !d.SetWindowDisplayAffinity(ownWindow_, kWdaExcludeFromCapture);
    return !ownWindowCaptured_;
}

Rect GameScreen::GameRect() const {
    const BoardSnapshot& board = p_.snapshot;
    auto with = [&](Rect r, std::initializer_list<int> positions) {
        for (int position : positions) {
            const Rect& b = board.rects[size_t(position)];
            if (!IsEmptyRect(b)) r = UnionRect(r, b);
        }
        return r;
    };
    switch (board.screenState) {
        case BoardScreen: return with(BoardArea(), {FirstPowerup, SecondPowerup, BoardButton, BoardPopup});
        case PanelScreen: return board.rects[PanelButton];
        case PlayAgainScreen: return board.rects[PlayAgainSearchRect];
        default: return kEmptyRect;  // the site's other pages: only their buttons are clicked
    }
}

WindowId GameScreen::WindowOver(const Rect& area, WindowId ignored) {
    Desktop& d = p_.desktop;
    WindowRect game;
    if (gameWindow_ == 0 || IsEmptyRect(area) || !d.GetWindowRect(gameWindow_, game)) return 0;
    const Rect onScreen = OffsetRectXY(ToScreenScale(area), game.left, game.top);
    const WindowId gameTop = TopLevelWindow(d, gameWindow_);
    for (WindowId w : d.EnumWindows()) {
        if (w == gameTop) break;  // the rest lie behind the game
        if (w == ignored) continue;
        // By what shows of it: the invisible resize borders of a window whose
        // edge is clear of the game hide nothing (a click there still reaches
        // that window, and the mouse's own check refuses it).
        WindowRect r;
        if (!d.IsWindowVisible(w) || d.IsIconic(w) || !GetVisibleRect(d, w, r)) continue;
        if (r.Width() <= 0 || r.Height() <= 0 || !RectsOverlap(onScreen, CoveredPixels(r))) continue;
        // Visible by its style yet not really there (cloaked on another
        // virtual desktop, or a click-through overlay): the point hits the game.
        const WindowId hit = TopLevelWindow(d, d.WindowFromPoint(RectCentre(IntersectRect(onScreen, CoveredPixels(r)))));
        if (hit != 0 && hit != gameTop) return w;
    }
    return 0;
}

WindowId GameScreen::WindowOverGame() { return IsAreaLocated() ? WindowOver(GameRect(), 0) : 0; }

bool GameScreen::BoardAreaHidden(const Rect& boardArea) {
    return WindowOver(boardArea, ownWindowCaptured_ ? 0 : ownWindow_) != 0;
}

}  // namespace zamfor
