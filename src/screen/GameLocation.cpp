// Locating the game area: one window snapshot per call and a search for the
// anchor images, spread over six calls while the game is not located and kept
// to a small square around the last match once it is.
#include <algorithm>
#include <cctype>
#include <string>

#include "imaging/ImageOps.h"
#include "input/Mouse.h"
#include "platform/Geometry.h"
#include "screen/Anchors.h"
#include "screen/GameScreen.h"
#include "screen/ScaleSearch.h"

namespace zamfor {
namespace {

constexpr int32_t kAroundLastMatch = GameScreen::kSearchCalls;  // the search phase once located
constexpr uint32_t kZoomResetDelayMs = 3000;
constexpr int32_t kPageWidth = 848;
constexpr int32_t kPageHeight = 600;
constexpr uint32_t kZoomProbeIntervalMs = 2000;
// A remembered window that has not shown the game for this long is let go, so
// a game moved to another window or browser is found there.
constexpr uint32_t kCachedWindowPatienceMs = 5000;

bool HasAny(const std::string& cls, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (cls.find(part) != std::string::npos) return true;
    return false;
}

bool IsBrowserClass(const std::string& cls) {
    return HasAny(cls, {"IEFrame", "Chrome_WidgetWin_1", "MozillaWindowClass"});
}

// The part of a w x h window that a phase looks at.
Rect PhaseRect(int32_t phase, int32_t w, int32_t h) {
    switch (phase) {
        case 1: return Rect{0, 0, w / 2, h / 2};
        case 2: return Rect{w / 2, 0, w, h / 2};
        case 3: return Rect{0, h / 2, w / 2, h};
        case 4: return Rect{w / 2, h / 2, w, h};
        case 5: return Rect{w / 2 - 30, 0, w / 2 + 30, h};
        default: return Rect{0, h / 2 - 30, w, h / 2 + 30};
    }
}

}  // namespace

bool GameScreen::FindGameWindow() {
    gameWindow_ = zamfor::FindGameWindow(p_.desktop, p_.state.windowCache, ToScreenScale(anchor()), ownWindow_);
    return gameWindow_ != 0;
}

bool GameScreen::LocateGameArea() {
    Desktop& desktop = p_.desktop;
    ReaderState& s = p_.state;
    // 1. Nothing moves while the user holds the button.
    if (IsMouseButtonDown(desktop, false)) return s.areaFound;

    // 2. The window.
    if (!FindGameWindow()) {
        s.chromeAdjustedWindow = 0;
        s.siteSeenWindow = 0;
        s.cachedWindowFailing = false;
        s.homeIconFound = false;
        s.areaFound = false;
        p_.snapshot.anchor = Point{0, 0};
        return false;
    }
    // 3. A resized window is searched afresh; a moved one is not.
    desktop.GetWindowRect(gameWindow_, s.windowRect);
    if (s.windowRect.Width() != s.previousWindowRect.Width() || s.windowRect.Height() != s.previousWindowRect.Height())
        s.areaFound = false;
    s.previousWindowRect = s.windowRect;
    // 4, 5. A new window: its zoom is reset once, a few seconds after it is first seen.
    const uint32_t now = desktop.GetTickCount();
    if (!s.zoomResetTickSet) {
        s.zoomResetTick = now;
        s.zoomResetTickSet = true;
    }
    if (gameWindow_ != s.lastGameWindow) {
        s.chromeAdjustedWindow = 0;
        s.siteSeenWindow = 0;
        s.cachedWindowFailing = false;
        s.homeIconFound = false;
        s.areaFound = false;
        s.zoomResetPending = true;
        s.zoomResetTick = now;
    }
    // 7. (The zoom reset of step 6 waits for this call's snapshot, below.)
    if (desktop.IsWindow(gameWindow_) && HasAny(ClassNameOf(desktop, gameWindow_), {"Chrome_WidgetWin_1"})) {
        if (s.homeIconFound && !p_.flags.autoPlayOn) AdjustChromePage();
        ResizeChromePageForNewDisplayScale();
    }
    // 8.
    s.lastGameWindow = gameWindow_;
    // As for Chrome's page area: the icon seen at the call before, in this window.
    if (s.homeIconFound) s.siteSeenWindow = gameWindow_;

    // 9, 10. Which part of the window to search.
    s.searchPhase = s.searchPhase + 1 >= kAroundLastMatch ? 1 : s.searchPhase + 1;
    Rect area;
    const bool iconOrUnknown = p_.snapshot.screenState == IconOnlyScreen || p_.snapshot.screenState == UnknownScreen;
    if (s.areaFound && !iconOrUnknown) {
        s.searchPhase = kAroundLastMatch;
        area = SquareAround(25, s.lastMatchPoint.x, s.lastMatchPoint.y);
    } else {
        area = PhaseRect(s.searchPhase, PageExtent(s.windowRect.Width(), s.pageScale, s.pageOrigin.x),
                         PageExtent(s.windowRect.Height(), s.pageScale, s.pageOrigin.y));
    }

    // 11. One snapshot; every search below crops from it. Where the capture
    // fails nothing of the page is seen: nothing is clicked meanwhile, and
    // the game is looked for where it was once captures work again. What
    // this call and a read after it look at is captured at once: the icon's
    // strip, the area searched and, once located, the game; any other part
    // of the window only if looked at (a capture costs what it copies).
    const int32_t w = PageExtent(s.windowRect.Width(), s.pageScale, s.pageOrigin.x);
    const Rect iconStrip{w - kIconStripWidth, kIconStripTop, w, kIconStripBottom};
    std::vector<Rect> parts{iconStrip, area};
    if (const Rect game = GameRect(); s.areaFound && !iconOrUnknown && !IsEmptyRect(game))
        parts.back() = UnionRect(area, game);
    s.captureFailed = !p_.imaging.TakeWindowSnapshot(gameWindow_, PageGrid{s.pageScale, s.pageOrigin}, parts);
    if (s.captureFailed) {
        p_.snapshot.anchor = Point{0, 0};
        return false;
    }

    // 12. The home icon in its strip along the right edge.
    {
        const MatchToleranceScope tolerance(p_.imaging, kHomeIcon.tolerance);
        Point icon;
        s.homeIconFound = p_.imaging.FindResourceInWindowLoose(gameWindow_, kHomeIcon.id, icon, iconStrip,
                                                               kHomeIcon.percentage);
        if (s.homeIconFound) s.homeIconPoint = icon;
    }
    // The site's pictures match as they are: its zoom needs no reset.
    if (s.homeIconFound && s.pageScale == 1.0) s.zoomResetPending = false;

    // 13. The anchor images.
    if (SearchAnchors(area, s.searchPhase)) {
        s.areaFound = true;  // 15.
        s.cachedWindowFailing = false;
        if (s.pageScale == 1.0) s.zoomResetPending = false;
        else ResetZoomOfTheGame();
        return true;
    }
    // 14. The game's site without a game screen. At another scale, first the
    // page's scale and grid are looked at again: on a grid it has moved off,
    // no anchor matches but the home icon still does.
    const bool scaled = s.pageScale != 1.0;
    const bool rescaled = scaled && FindPageScale();
    if (!rescaled && ShowsSitePageWithoutAnchor()) {
        s.areaFound = true;
        s.cachedWindowFailing = false;
        return true;
    }
    p_.snapshot.anchor = Point{0, 0};
    s.areaFound = false;
    // Shown at another scale, the page is searched at that one from the next call.
    if (!scaled && !s.homeIconFound) FindPageScale();
    ResetZoomWhereTheBoardShowsScaled();
    NoteFailedLocation(now);
    return false;
}

// A reset of the browser's zoom is due: the game's window new (or its zoom
// not yet seen right), in front for a few seconds, and no automatic play.
bool GameScreen::ZoomResetDue() {
    Desktop& desktop = p_.desktop;
    const ReaderState& s = p_.state;
    return s.zoomResetPending && desktop.GetForegroundWindow() == gameWindow_ &&
           desktop.GetTickCount() - s.zoomResetTick >= kZoomResetDelayMs && !p_.flags.autoPlayOn;
}

// The game found at a scale other than 100 %: reset the browser's zoom once,
// when due, as for a board shown scaled. A display's own scale stays as it is.
void GameScreen::ResetZoomOfTheGame() {
    Desktop& desktop = p_.desktop;
    ReaderState& s = p_.state;
    if (!ZoomResetDue()) return;
    s.zoomResetPending = false;
    if (IsBrowserClass(ClassNameOf(desktop, gameWindow_))) SendZoomReset();
}

void GameScreen::SendZoomReset() {
    Desktop& desktop = p_.desktop;
    // One record per call; the game's window is in front.
    desktop.SendInput(InputRecord::Key(uint16_t(kVkControl), 0));
    desktop.SendInput(InputRecord::Key(0x30, 0));
    desktop.SendInput(InputRecord::Key(0x30, kKeyEventKeyUp));
    desktop.SendInput(InputRecord::Key(uint16_t(kVkControl), kKeyEventKeyUp));
}

// A browser window known to show the game's site counts as located only while
// this snapshot shows that site: its home icon, or an interstitial's button
// where the page puts it relative to that icon. Any other page is no game.
bool GameScreen::ShowsSitePageWithoutAnchor() {
    Desktop& desktop = p_.desktop;
    ReaderState& s = p_.state;
    const bool chromeExamined = s.chromeAdjustedWindow != 0 && desktop.IsWindow(s.chromeAdjustedWindow);
    const bool siteSeen = s.siteSeenWindow == gameWindow_ && IsBrowserClass(ClassNameOf(desktop, gameWindow_));
    if (!chromeExamined && !siteSeen) return false;
    BoardSnapshot& board = p_.snapshot;
    const RectTable rects = board.rects;
    const AnchorPoints points = board.points;
    SetMarkerRects(s.homeIconPoint);
    if (s.homeIconFound) {
        board.screenState = IconOnlyScreen;
        return true;
    }
    if (ReadMarker(ContinueButton) || ReadMarker(ContinueGameButton)) {
        board.screenState = UnknownScreen;
        return true;
    }
    // A failed call leaves the last game area's table as it was.
    board.rects = rects;
    board.points = points;
    return false;
}

// The remembered window is kept while it is shown, even behind others; once
// it has stopped showing the game for a while the front-most window is looked
// at again.
void GameScreen::NoteFailedLocation(uint32_t now) {
    ReaderState& s = p_.state;
    if (gameWindow_ != s.windowCache.cachedGameWindow) {
        s.cachedWindowFailing = false;
        return;
    }
    if (!s.cachedWindowFailing) {
        s.cachedWindowFailing = true;
        s.cachedWindowFailingSince = now;
    } else if (now - s.cachedWindowFailingSince >= kCachedWindowPatienceMs) {
        s.windowCache.cachedGameWindow = 0;
        s.cachedWindowFailing = false;
    }
}

// Ctrl+0 goes to whatever has the keyboard focus, so only to a browser in
// front that shows the board at another zoom: a chat or editor program of
// the same window class, or the player's own zoom on another site, is left
// alone. Until the board shows, the reset stays due.
void GameScreen::ResetZoomWhereTheBoardShowsScaled() {
    Desktop& desktop = p_.desktop;
    ReaderState& s = p_.state;
    if (!ZoomResetDue()) return;
    if (!IsBrowserClass(ClassNameOf(desktop, gameWindow_))) {
        s.zoomResetPending = false;
        return;
    }
    // Looked for every couple of seconds: a program in front may stay there all day.
    const uint32_t now = desktop.GetTickCount();
    if (s.zoomProbeTickSet && now - s.zoomProbeTick < kZoomProbeIntervalMs) return;
    s.zoomProbeTick = now;
    s.zoomProbeTickSet = true;
    if (!BoardShownScaled()) return;
    s.zoomResetPending = false;
    SendZoomReset();
}

// Sizes the browser so that its page area is the game's 848 x 600, in one
// go and once per window: resized every tick, the player could never size it
// himself, and a maximised window is his choice too.
void GameScreen::AdjustChromePage() {
    ReaderState& s = p_.state;
    s.chromeAdjustedWindow = gameWindow_;
    if (s.pageSizedWindow == gameWindow_) return;
    SizeChromePage(s.pageScale);
}

// A new display scale may leave the window's size as it was (a snapped
// window, or a browser that does not take the size WM_DPICHANGED suggests):
// a page sized for the old scale may then cut the game off, anchors and all,
// so it is sized again for the new one, at the zoom it had, before anything
// shows at it.
void GameScreen::ResizeChromePageForNewDisplayScale() {
    const ReaderState& s = p_.state;
    if (s.pageSizedWindow != gameWindow_ || s.pageSizedDpi == 0) return;
    const uint32_t dpi = p_.desktop.GetMonitorDpi(gameWindow_);
    if (dpi == 0 || dpi == s.pageSizedDpi) return;
    SizeChromePage(s.pageSizedScale * dpi / s.pageSizedDpi);
}

// A maximised, snapped or full-screen (F11) window has the size the player
// arranged: resized, it would leave its place.
bool GameScreen::SizeArrangedByPlayer(const WindowRect& outer) {
    Desktop& desktop = p_.desktop;
    if ((desktop.GetWindowLongA(gameWindow_, kGwlStyle) & kWsMaximize) || desktop.IsWindowArranged(gameWindow_))
        return true;
    WindowRect monitor;
    return desktop.GetMonitorRect(gameWindow_, monitor) && outer.left <= monitor.left && outer.top <= monitor.top &&
           outer.right >= monitor.right && outer.bottom >= monitor.bottom;
}

// Chrome's page area: with the developer tools docked there are two, and
// the game's is the one that shows the site's home icon.
WindowId GameScreen::ChromePageArea(const WindowRect& outer) {
    Desktop& desktop = p_.desktop;
    const Point icon = ToScreenScale(p_.state.homeIconPoint);
    const Point onScreen{outer.left + icon.x, outer.top + icon.y};
    WindowId first = 0;
    for (WindowId child : desktop.EnumChildWindows(gameWindow_)) {
        std::string cls = desktop.GetClassNameA(child);
        std::transform(cls.begin(), cls.end(), cls.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (cls.find("chrome_renderwidgethosthwnd") == std::string::npos) continue;
        if (first == 0) first = child;
        WindowRect r;
        if (p_.state.homeIconFound && desktop.GetWindowRect(child, r) && PointInRect(CoveredPixels(r), onScreen))
            return child;
    }
    return first;
}

void GameScreen::SizeChromePage(double scale) {
    Desktop& desktop = p_.desktop;
    ReaderState& s = p_.state;
    WindowRect pageRect, outer;
    if (!desktop.GetWindowRect(gameWindow_, outer) || SizeArrangedByPlayer(outer)) return;
    const WindowId page = ChromePageArea(outer);
    if (page == 0 || !desktop.GetWindowRect(page, pageRect)) return;
    s.pageSizedWindow = gameWindow_;
    s.pageSizedDpi = desktop.GetMonitorDpi(gameWindow_);
    s.pageSizedScale = scale;
    // The game's page in screen pixels at the scale it shows at.
    const int32_t width = int32_t(std::lround(kPageWidth * scale));
    const int32_t height = int32_t(std::lround(kPageHeight * scale));
    // The scale is measured: a page a pixel off the size it gives is the
    // game's size already.
    if (std::abs(pageRect.Width() - width) <= 1 && std::abs(pageRect.Height() - height) <= 1) return;
    desktop.SetWindowPos(gameWindow_, 0, 0, 0, outer.Width() - pageRect.Width() + width,
                         outer.Height() - pageRect.Height() + height, kSwpNoMove | kSwpNoZOrder | kSwpNoOwnerZOrder);
}

// The first anchor picture of a phase that find finds, in the order they
// are tried; null where none.
template <class Find>
const AnchorImage* FirstAnchorFound(int32_t phase, Find find) {
    const bool aroundLast = phase == kAroundLastMatch;
    if (phase == 3 || aroundLast) {
        if (find(kPanelCorner)) return &kPanelCorner;
        if (find(kWoodenFrame)) return &kWoodenFrame;
    }
    if (phase == 4 || aroundLast) {
        for (const AnchorImage& triangle : kTriangles)
            if (find(triangle)) return &triangle;
    }
    return nullptr;
}

bool GameScreen::SearchAnchors(const Rect& area, int32_t phase) {
    Point found;
    const AnchorImage* anchor = FirstAnchorFound(phase, [&](const AnchorImage& image) {
        const MatchToleranceScope tolerance(p_.imaging, image.tolerance);
        return p_.imaging.FindResourceInWindowLoose(gameWindow_, image.id, found, area, image.percentage);
    });
    if (!anchor) return false;
    p_.state.lastMatchPoint = found;
    SetMarkerRects(found);
    p_.snapshot.screenState = anchor == &kPanelCorner   ? PanelScreen
                              : anchor == &kWoodenFrame ? PlayAgainScreen
                                                        : BoardScreen;
    return true;
}

bool GameScreen::GameShowsAt(const PixelImage& screen, const PageGrid& grid) {
    // At 100 % the screen is the page: no copy of it.
    const PixelImage resampled = grid.scale == 1.0 ? PixelImage() : ResampleArea(screen, grid.scale, grid.origin);
    const PixelImage& page = grid.scale == 1.0 ? screen : resampled;
    const int32_t w = page.Width() - 1, h = page.Height() - 1;
    Point found;
    auto findIn = [&](const Rect& area) {
        return [&, area](const AnchorImage& image) {
            const MatchToleranceScope tolerance(p_.imaging, image.tolerance);
            return p_.imaging.FindResourceInPageLoose(page, grid.scale, image.id, found, area, image.percentage);
        };
    };
    return findIn(Rect{w - kIconStripWidth, kIconStripTop, w, kIconStripBottom})(kHomeIcon) ||
           FirstAnchorFound(3, findIn(PhaseRect(3, w, h))) || FirstAnchorFound(4, findIn(PhaseRect(4, w, h)));
}

void GameScreen::SetMarkerRects(Point newAnchor) { p_.snapshot.SetAnchor(newAnchor); }

}  // namespace zamfor
