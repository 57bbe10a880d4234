// Locating the game area: one window snapshot per call and a search for the
// anchor images, spread over six calls while the game is not located and kept
// to a small square around the last match once it is.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>
#include <string>

#include "imaging/BitmapSearch.h"
#include "imaging/Blobs.h"
#include "imaging/ImageOps.h"
#include "input/Mouse.h"
#include "platform/Geometry.h"
#include "screen/GameScreen.h"

namespace zamfor {
namespace {

struct AnchorImage {
    uint16_t id;
    int32_t tolerance;
    int32_t percentage;
};

constexpr AnchorImage kHomeIcon{988, 45, 15};
constexpr AnchorImage kPanelCorner{239, 45, 5};
constexpr AnchorImage kWoodenFrame{236, 45, 10};
constexpr std::array<AnchorImage, 4> kTriangles{{{169, 55, 15}, {168, 55, 15}, {243, 55, 15}, {242, 55, 15}}};

constexpr int32_t kAroundLastMatch = 7;  // the search phase once located
constexpr uint32_t kZoomResetDelayMs = 3000;
constexpr int32_t kPageWidth = 848;
constexpr int32_t kPageHeight = 600;
// The zoom probe: browsers' zoom steps lie between these; next to 100 % the
// anchors find the game as it is.
constexpr int kZoomProbeMinPercent = 50;
constexpr int kZoomProbeMaxPercent = 200;
constexpr int kZoomProbeNearPercent = 3;
constexpr int kZoomProbeMinPairs = 4;
constexpr int32_t kZoomProbeMaxBlobs = 600;
constexpr uint32_t kZoomProbeIntervalMs = 2000;
// A remembered window that has not shown the game for this long is let go, so
// a game moved to another window or browser is found there.
constexpr uint32_t kCachedWindowPatienceMs = 5000;
// The scales (display scale times zoom, in per cent) the page is looked for
// at when it does not show at the last one: a coarse pass, then every per
// cent around the best, which keeps a far cell within a few pixels.
constexpr int kScaleMinPercent = 100;
constexpr int kScaleMaxPercent = 200;
constexpr int kScaleCoarseStep = 5;
constexpr int kScaleFineReach = 4;
constexpr int kScaleFineStepPermille = 2;
// The home icon's strip along the right edge, in page pixels.
constexpr int32_t kIconStripWidth = 60;
constexpr int32_t kIconStripTop = 70;
constexpr int32_t kIconStripBottom = 375;
constexpr int32_t kIconSettle = 3;
// The steps that count for the mean, around the grid's commonest one.
constexpr double kLatticeReach = 0.03;
// Scales closer than this are the same page: no new search for it.
constexpr double kSameScale = 0.005;
constexpr uint32_t kScaleProbeIntervalMs = 2000;
constexpr double kIconScaleReach = 0.03;
constexpr double kFullSizeReach = 0.01;
// The browsers' zoom steps: a page shows at its monitor's scale times one of
// them, which the icon's estimate is taken to where it lies this near: half
// the least gap between two steps.
constexpr std::array<double, 12> kZoomSteps{0.5, 2.0 / 3, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0};
constexpr double kZoomStepReach = 0.033;
// The board's grid tells the scale to a few hundredths of a per cent.
constexpr double kGridStepReach = 0.002;
// The page's pixel grid starts a whole number of screen pixels from the
// window's corner: these many are tried, each way, on a middle part of the
// window that many page pixels across.
constexpr int kGridOffsets = 8;
constexpr double kSamePhase = 0.1;
constexpr double kClearlySharper = 1.1;
constexpr int32_t kGridSample = 320;

// The steps between highlights that share a row (across) or a column (down)
// in a picture: on the board they stand on the cell layout's grid.
void HighlightSteps(const PixelImage& picture, std::vector<double>& across, std::vector<double>& down) {
    // Highlights of 5 to 12 pixels a side at 100 %, from half to twice that.
    const std::vector<Rect> blobs = HighlightBlobs(picture, 60, 1, 24, kZoomProbeMaxBlobs);
    for (const Rect& a : blobs)
        for (const Rect& b : blobs) {
            const double dx = (b.left + b.right - a.left - a.right) / 2.0;
            const double dy = (b.top + b.bottom - a.top - a.bottom) / 2.0;
            if (std::abs(dy) <= 1.0 && dx > 0) across.push_back(dx);
            if (std::abs(dx) <= 1.0 && dy > 0) down.push_back(dy);
        }
}

// The page's scale from the highlights' grid on a screen capture: the step
// that most pairs of neighbours share, then their mean step near it over the
// layout's pitch; 0 where too few show.
double LatticeScale(const PixelImage& screen, double pitchX, double pitchY) {
    std::vector<double> across, down;
    HighlightSteps(screen, across, down);
    auto near = [](const std::vector<double>& steps, double step, double reach) {
        return int(std::count_if(steps.begin(), steps.end(), [&](double d) { return std::abs(d - step) <= reach; }));
    };
    int bestPercent = 0, bestPairs = 0;
    for (int percent = kScaleMinPercent; percent <= kScaleMaxPercent; ++percent) {
        const int pairs = std::min(near(across, pitchX * percent / 100.0, 1.0), near(down, pitchY * percent / 100.0, 1.0));
        if (pairs > bestPairs) {
            bestPercent = percent;
            bestPairs = pairs;
        }
    }
    if (bestPairs < kZoomProbeMinPairs) return 0;
    const double estimate = bestPercent / 100.0;
    double sum = 0;
    int count = 0;
    for (double step : across)
        if (std::abs(step / (pitchX * estimate) - 1) <= kLatticeReach) {
            sum += step / pitchX;
            ++count;
        }
    for (double step : down)
        if (std::abs(step / (pitchY * estimate) - 1) <= kLatticeReach) {
            sum += step / pitchY;
            ++count;
        }
    return sum / count;
}

// How far apart two starts of a page's pixel grid are, one page pixel
// (scale screen pixels) being the same start.
double PhasesApart(double a, double b, double scale) {
    const double apart = std::fmod(std::abs(a - b), scale);
    return std::min(apart, scale - apart);
}

// Where the page's pixel grid starts across (or down) a window's capture:
// its frame and a browser's bars need not end on it. The page comes back
// sharpest on its own grid: an edge between two of its pixels, split over
// two, sums to less in squares. Balloons, round and smooth, barely tell; so
// the start kept stays unless another is clearly sharper.
double GridOrigin(const PixelImage& window, double scale, bool across, double kept = 0) {
    if (scale == 1.0) return 0;
    // The middle of a window; all of a small picture.
    const int32_t w = PageLength(window.Width(), scale) - 1, h = PageLength(window.Height(), scale) - 1;
    const int32_t left = std::max(0, (w - kGridSample) / 2), top = std::max(0, (h - kGridSample) / 2);
    const Rect middle{left, top, std::min(w - 1, left + kGridSample), std::min(h - 1, top + kGridSample)};
    if (IsEmptyRect(middle)) return kept;
    auto sharpnessAt = [&](double phase) {
        const PixelImage page =
            ResampleArea(window, scale, middle, across ? PagePoint{phase, 0} : PagePoint{0, phase});
        double sum = 0;
        for (int32_t y = 0; y + (across ? 0 : 1) < page.Height(); ++y) {
            const uint8_t* a = page.Row(y);
            const uint8_t* b = across ? a + 3 : page.Row(y + 1);
            for (int32_t i = 0; i < 3 * (page.Width() - (across ? 1 : 0)); ++i) {
                const double d = double(a[i]) - double(b[i]);
                sum += d * d;
            }
        }
        return sum;
    };
    std::vector<double> tried{kept};
    const double keptSharpness = sharpnessAt(kept);
    double best = kept, sharpest = keptSharpness;
    for (int offset = 0; offset < kGridOffsets; ++offset) {
        const double phase = std::fmod(double(offset), scale);
        if (std::any_of(tried.begin(), tried.end(),
                        [&](double t) { return PhasesApart(t, phase, scale) < kSamePhase; }))
            continue;
        tried.push_back(phase);
        const double sharpness = sharpnessAt(phase);
        if (sharpness > sharpest) {
            best = phase;
            sharpest = sharpness;
        }
    }
    return sharpest >= keptSharpness * kClearlySharper ? best : kept;
}

PagePoint GridOrigin(const PixelImage& window, double scale, PagePoint kept = {}) {
    return PagePoint{GridOrigin(window, scale, true, kept.x), GridOrigin(window, scale, false, kept.y)};
}

// The page's scale from the home icon in the window's right-hand strip: the
// scale at which it matches best, to a fifth of a per cent; 0 where it shows
// at none. window is the window's capture.
double IconScale(const PixelImage& window, const PixelImage& icon) {
    if (icon.IsEmpty() || window.IsEmpty()) return 0;
    // How well the icon shows with the page at scale k: its fewest mismatches
    // near where it is found first, as drawn sharp or stretched; -1 if nowhere.
    // For the fine steps the strip is brought back on its own pixel grid: at
    // a scale a little off, the page's grid drifts across the window. The
    // coarse steps only tell whether the icon shows at all, on a window that
    // may show some other site all day.
    auto tryScale = [&](double k, bool ownGrid) {
        const int32_t right = PageLength(window.Width(), k) - 1;
        const Rect area{int32_t(std::floor(std::max(0, right - kIconStripWidth) * k)),
                        int32_t(std::floor(kIconStripTop * k)), window.Width() - 1,
                        std::min(window.Height() - 1, int32_t(std::ceil((kIconStripBottom + 1) * k)))};
        PixelImage part;
        CropBitmap(window, area, part);
        const PixelImage strip = ResampleArea(part, k, ownGrid ? GridOrigin(part, k) : PagePoint{});
        int32_t fewest = -1;
        for (const PixelImage& seen : {icon, SeenAtScale(icon, k)}) {
            Point found;
            if (!FindBitmapLoose(strip, seen, found, kHomeIcon.percentage, kHomeIcon.tolerance)) continue;
            for (int32_t dy = 0; dy <= kIconSettle; ++dy)
                for (int32_t dx = -kIconSettle; dx <= kIconSettle; ++dx) {
                    const int32_t misses = MismatchesAt(strip, seen, found.x - seen.Width() / 2 + dx,
                                                        found.y - seen.Height() / 2 + dy, kHomeIcon.tolerance);
                    if (misses >= 0 && (fewest < 0 || misses < fewest)) fewest = misses;
                }
        }
        return fewest;
    };
    // Tenths of a per cent.
    int best = 0, bestMisses = -1;
    auto consider = [&](int permille, bool ownGrid) {
        if (permille < kScaleMinPercent * 10 || permille > kScaleMaxPercent * 10) return;
        const int misses = tryScale(permille / 1000.0, ownGrid);
        if (misses >= 0 && (bestMisses < 0 || misses < bestMisses)) {
            best = permille;
            bestMisses = misses;
        }
    };
    for (int percent = kScaleMinPercent; percent <= kScaleMaxPercent; percent += kScaleCoarseStep)
        consider(percent * 10, false);
    if (bestMisses < 0) return 0;
    const int coarse = best;
    bestMisses = -1;
    for (int permille = coarse - kScaleFineReach * 10; permille <= coarse + kScaleFineReach * 10;
         permille += kScaleFineStepPermille)
        consider(permille, true);
    return (bestMisses < 0 ? coarse : best) / 1000.0;
}

// The scale of a zoom step on the game's monitor nearest to an estimate,
// or the estimate where none lies within reach; a monitor of unknown DPI (a
// picture) counts as one at 100 %.
double LikelyScale(double estimate, uint32_t monitorDpi, double reach) {
    const double monitor = monitorDpi > 0 ? monitorDpi / 96.0 : 1.0;
    double likely = estimate, nearest = reach;
    for (double zoom : kZoomSteps) {
        const double off = std::abs(monitor * zoom / estimate - 1);
        if (off <= nearest) {
            likely = monitor * zoom;
            nearest = off;
        }
    }
    return likely;
}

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
    p_.imaging.viewScale = s.pageScale;
    p_.imaging.viewOrigin = s.pageOrigin;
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
    if (s.homeIconFound && desktop.IsWindow(gameWindow_) && !p_.flags.autoPlayOn &&
        HasAny(ClassNameOf(desktop, gameWindow_), {"Chrome_WidgetWin_1"}))
        AdjustChromePage();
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
        area = PhaseRect(s.searchPhase, p_.imaging.ViewLength(s.windowRect.Width()),
                         p_.imaging.ViewLength(s.windowRect.Height()));
    }

    // 11. One snapshot; every search below crops from it.
    p_.imaging.TakeWindowSnapshot(gameWindow_);

    // 12. The home icon in its strip along the right edge.
    const int32_t w = p_.imaging.ViewLength(s.windowRect.Width());
    {
        const MatchToleranceScope tolerance(p_.imaging, kHomeIcon.tolerance);
        Point icon;
        s.homeIconFound = p_.imaging.FindResourceInWindowLoose(
            gameWindow_, kHomeIcon.id, icon, Rect{w - kIconStripWidth, kIconStripTop, w, kIconStripBottom},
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

// The home icon looked for in the window's right-hand strip at every scale
// but the current one, on a fresh capture: the snapshot has lost detail at
// the current scale.
bool GameScreen::FindPageScale() {
    ReaderState& s = p_.state;
    // Looked for every couple of seconds: a window without the game may stay in front all day.
    const uint32_t now = p_.desktop.GetTickCount();
    if (s.scaleProbeTickSet && now - s.scaleProbeTick < kScaleProbeIntervalMs) return false;
    s.scaleProbeTick = now;
    s.scaleProbeTickSet = true;
    PixelImage screen;
    if (!p_.imaging.CaptureScreenRect(AsInclusive(s.windowRect), screen)) return false;
    // The board's grid tells the scale best, from many steps across the board;
    // the home icon, on every page of the site, tells it to a per cent or two.
    double scale = 0;
    const uint32_t dpi = p_.desktop.GetMonitorDpi(gameWindow_);
    // The grid's own estimate drifts by a few hundredths of a per cent: next
    // to a zoom step it is that step, which sizes Chrome's page exactly.
    if (double pitchX, pitchY; LayoutPitch(pitchX, pitchY)) scale = LatticeScale(screen, pitchX, pitchY);
    if (scale != 0) scale = LikelyScale(scale, dpi, kGridStepReach);
    // The icon cannot tell a scale from its neighbours a per cent or two
    // away: a scale the grid told stays until the icon shows one further off.
    // Where the icon shows at this scale, only the page's grid is looked for.
    double sameWithin = kSameScale;
    if (scale == 0 && !s.homeIconFound) {
        scale = IconScale(screen, p_.imaging.LoadResourceBitmap(kHomeIcon.id));
        if (scale != 0) scale = LikelyScale(scale, dpi, kZoomStepReach);
        sameWithin = kIconScaleReach;
    }
    // Next to 100 % it is 100 %, where the pictures match as they are.
    if (std::abs(scale - 1.0) < kFullSizeReach) scale = 1.0;
    if (scale != 0 && std::abs(scale - s.pageScale) > sameWithin) {
        s.pageScale = scale;
        s.pageOrigin = GridOrigin(screen, scale);
        s.areaFound = false;
        return true;
    }
    // The same scale, but the page may have moved within the window (a bar
    // slid in above it) off the grid the snapshot is taken on.
    if (s.pageScale == 1.0) return false;
    const PagePoint origin = GridOrigin(screen, s.pageScale, s.pageOrigin);
    if (PhasesApart(origin.x, s.pageOrigin.x, s.pageScale) < kSamePhase &&
        PhasesApart(origin.y, s.pageOrigin.y, s.pageScale) < kSamePhase)
        return false;
    s.pageOrigin = origin;
    s.areaFound = false;
    return true;
}

// A reset of the browser's zoom is due: the game's window new (or its zoom
// not yet seen right), in front for a few seconds, and no automatic play.
bool GameScreen::ZoomResetDue() {
    Desktop& desktop = p_.desktop;
    const ReaderState& s = p_.state;
    return s.zoomResetPending && desktop.GetForegroundWindow() == gameWindow_ &&
           desktop.GetTickCount() - s.zoomResetTick >= kZoomResetDelayMs && !p_.flags.autoPlayOn;
}

// The cell layout's step between neighbours across and down, in page pixels;
// false without a usable layout.
bool GameScreen::LayoutPitch(double& across, double& down) {
    const ReaderState& s = p_.state;
    LoadCellLayouts();
    if (s.primaryLayout.size() != size_t(kCells)) return false;
    across = RectCentre(s.primaryLayout[1]).x - RectCentre(s.primaryLayout[0]).x;
    down = RectCentre(s.primaryLayout[kColumns]).y - RectCentre(s.primaryLayout[0]).y;
    return across > 0 && down > 0;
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

// The board at a zoom other than 100 %: the balloons' highlights stand on a
// grid whose pitch is the cell layout's, scaled alike across and down.
bool GameScreen::BoardShownScaled() {
    ReaderState& s = p_.state;
    double pitchX, pitchY;
    if (!LayoutPitch(pitchX, pitchY)) return false;
    PixelImage capture;
    const Rect whole{0, 0, p_.imaging.ViewLength(s.windowRect.Width()) - 1,
                     p_.imaging.ViewLength(s.windowRect.Height()) - 1};
    if (!p_.imaging.CaptureWindowRect(gameWindow_, whole, capture)) return false;
    std::vector<double> across, down;
    HighlightSteps(capture, across, down);
    auto count = [](const std::vector<double>& steps, double step) {
        return std::count_if(steps.begin(), steps.end(), [&](double d) { return std::abs(d - step) <= 1.0; });
    };
    for (int percent = kZoomProbeMinPercent; percent <= kZoomProbeMaxPercent; ++percent) {
        if (std::abs(percent - 100) <= kZoomProbeNearPercent) continue;
        if (count(across, pitchX * percent / 100.0) >= kZoomProbeMinPairs &&
            count(down, pitchY * percent / 100.0) >= kZoomProbeMinPairs)
            return true;
    }
    return false;
}

// Sizes the browser so that its page area is the game's 848 x 600, in one
// go and once per window: resized every tick, the player could never size it
// himself, and a maximised window is his choice too.
void GameScreen::AdjustChromePage() {
    Desktop& desktop = p_.desktop;
    const WindowId page = FindChildWindowByClass(desktop, gameWindow_, {"Chrome_RenderWidgetHostHWND"}, {}, false);
    if (page == 0) return;
    ReaderState& s = p_.state;
    s.chromeAdjustedWindow = gameWindow_;
    if (s.pageSizedWindow == gameWindow_ || (desktop.GetWindowLongA(gameWindow_, kGwlStyle) & kWsMaximize)) return;
    WindowRect pageRect, outer;
    if (!desktop.GetWindowRect(page, pageRect) || !desktop.GetWindowRect(gameWindow_, outer)) return;
    s.pageSizedWindow = gameWindow_;
    // The game's page in screen pixels at the scale it shows at.
    const int32_t width = int32_t(std::lround(kPageWidth * s.pageScale));
    const int32_t height = int32_t(std::lround(kPageHeight * s.pageScale));
    // The scale is measured: a page a pixel off the size it gives is the
    // game's size already.
    if (std::abs(pageRect.Width() - width) <= 1 && std::abs(pageRect.Height() - height) <= 1) return;
    desktop.SetWindowPos(gameWindow_, 0, 0, 0, outer.Width() - pageRect.Width() + width,
                         outer.Height() - pageRect.Height() + height, kSwpNoMove | kSwpNoZOrder | kSwpNoOwnerZOrder);
}

bool GameScreen::SearchAnchors(const Rect& area, int32_t phase) {
    const bool aroundLast = phase == kAroundLastMatch;
    auto tryImage = [&](const AnchorImage& image, ScreenState state) {
        const MatchToleranceScope tolerance(p_.imaging, image.tolerance);
        Point found;
        if (!p_.imaging.FindResourceInWindowLoose(gameWindow_, image.id, found, area, image.percentage)) return false;
        p_.state.lastMatchPoint = found;
        SetMarkerRects(found);
        p_.snapshot.screenState = state;
        return true;
    };
    if (phase == 3 || aroundLast) {
        if (tryImage(kPanelCorner, PanelScreen)) return true;
        if (tryImage(kWoodenFrame, PlayAgainScreen)) return true;
    }
    if (phase == 4 || aroundLast) {
        for (const AnchorImage& triangle : kTriangles)
            if (tryImage(triangle, BoardScreen)) return true;
    }
    return false;
}

void GameScreen::SetMarkerRects(Point newAnchor) { p_.snapshot.SetAnchor(newAnchor); }

}  // namespace zamfor
