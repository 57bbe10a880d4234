// The scale search: the highlights' lattice, the page's pixel grid, the home
// icon's size and the zoom steps of the browsers, and the look that puts
// them together when the game does not show at the scale it was last seen at.
#include "screen/ScaleSearch.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "screen/Anchors.h"
#include "screen/GameScreen.h"

namespace zamfor {
namespace {

// At least this many pairs of highlights share a step across and down.
constexpr int kLatticeMinPairs = 4;
constexpr int32_t kLatticeMaxBlobs = 600;
// A step within a pixel of the pitch at a scale counts for it, so a step is
// counted at a few per cent either side of its own scale: the best lies
// within this reach above the first scale that enough pairs share.
constexpr int kLatticeSettlePercent = 6;
// The steps that count for the mean, around the lattice's step.
constexpr double kLatticeReach = 0.03;
// The icon: a coarse pass, then every fifth of a per cent around the best,
// which keeps a far cell within a few pixels.
constexpr int kScaleCoarseStep = 5;
constexpr int kScaleFineReach = 4;
constexpr int kScaleFineStepPermille = 2;
constexpr int32_t kIconSettle = 3;
// The fine pass looks at the icon's surroundings only, this many page pixels
// beyond its middle.
constexpr int32_t kIconSurroundings = 24;
// The page's pixel grid starts a whole number of screen pixels from the
// window's corner: these many are tried, each way, on a middle part of the
// window that many page pixels across.
constexpr int kGridOffsets = 8;
constexpr double kClearlySharper = 1.1;
constexpr int32_t kGridSample = 320;
// The browsers' zoom steps: a page shows at its monitor's scale times one of them.
constexpr std::array<double, 12> kZoomSteps{0.5, 2.0 / 3, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0};

int PairsNear(const std::vector<double>& steps, double step) {
    return int(std::count_if(steps.begin(), steps.end(), [&](double d) { return std::abs(d - step) <= 1.0; }));
}

// Where the page's pixel grid starts across (or down): its frame and a
// browser's bars need not end on it. The page comes back sharpest on its own
// grid: an edge between two of its pixels, split over two, sums to less in
// squares. Balloons, round and smooth, barely tell; so the start kept stays
// unless another is clearly sharper.
double GridOriginAlong(const PixelImage& window, double scale, bool across, double kept) {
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

}  // namespace

HighlightSteps FindHighlightSteps(const PixelImage& picture) {
    HighlightSteps steps;
    // Highlights of 5 to 12 pixels a side at 100 %, from half to twice that.
    const std::vector<Rect> blobs = HighlightBlobs(picture, 60, 1, 24, kLatticeMaxBlobs);
    for (const Rect& a : blobs)
        for (const Rect& b : blobs) {
            const double dx = (b.left + b.right - a.left - a.right) / 2.0;
            const double dy = (b.top + b.bottom - a.top - a.bottom) / 2.0;
            if (std::abs(dy) <= 1.0 && dx > 0) steps.across.push_back(dx);
            if (std::abs(dx) <= 1.0 && dy > 0) steps.down.push_back(dy);
        }
    return steps;
}

double LatticeScale(const HighlightSteps& steps, double pitchX, double pitchY, int minPercent, int maxPercent) {
    auto pairs = [&](int percent) {
        return std::min(PairsNear(steps.across, pitchX * percent / 100.0), PairsNear(steps.down, pitchY * percent / 100.0));
    };
    int first = 0;
    for (int percent = minPercent; percent <= maxPercent && first == 0; ++percent)
        if (pairs(percent) >= kLatticeMinPairs) first = percent;
    if (first == 0) return 0;
    int best = first, bestPairs = 0;
    for (int percent = first; percent <= std::min(maxPercent, first + kLatticeSettlePercent); ++percent)
        if (const int n = pairs(percent); n > bestPairs) {
            best = percent;
            bestPairs = n;
        }
    const double estimate = best / 100.0;
    double sum = 0;
    int count = 0;
    for (double step : steps.across)
        if (std::abs(step / (pitchX * estimate) - 1) <= kLatticeReach) {
            sum += step / pitchX;
            ++count;
        }
    for (double step : steps.down)
        if (std::abs(step / (pitchY * estimate) - 1) <= kLatticeReach) {
            sum += step / pitchY;
            ++count;
        }
    return sum / count;
}

double PhasesApart(double a, double b, double scale) {
    const double apart = std::fmod(std::abs(a - b), scale);
    return std::min(apart, scale - apart);
}

PagePoint GridOrigin(const PixelImage& window, double scale, PagePoint kept) {
    return PagePoint{GridOriginAlong(window, scale, true, kept.x), GridOriginAlong(window, scale, false, kept.y)};
}

double IconScale(const PixelImage& window, Imaging& imaging, uint16_t iconId, int32_t tolerance, int32_t percentage) {
    const PixelImage icon = imaging.LoadResourceBitmap(iconId);
    if (icon.IsEmpty() || window.IsEmpty()) return 0;
    // How well the icon shows in a part of the window (screen pixels) with
    // the page at scale k: its fewest mismatches near where it is found
    // first, as drawn sharp or stretched; -1 if nowhere. where: the middle
    // of the best match, in the window's screen pixels.
    // The coarse look: where in the strip, brought back at k on the window's
    // grid, the icon matches, as drawn sharp, else as stretched; its fewest
    // mismatches there (-1: nowhere) and where (window pixels).
    auto lookAt = [&](double k, const Rect& strip, Point& where) {
        PixelImage part;
        CropBitmap(window, strip, part);
        const PixelImage page = ResampleArea(part, k);
        for (const PixelImage* seen : {&icon, &imaging.LoadResourceSeenAtScale(iconId, k)}) {
            Point found;
            if (!FindBitmapLoose(page, *seen, found, percentage, tolerance)) continue;
            const int32_t misses = SettleOnFewestMismatches(page, *seen, found, tolerance, kIconSettle);
            where = Point{strip.left + int32_t((found.x + 0.5) * k), strip.top + int32_t((found.y + 0.5) * k)};
            return misses;
        }
        return -1;
    };
    // The coarse steps only tell whether the icon shows at all, on a window
    // that may show some other site all day: in the strip, on the window's grid.
    int coarse = 0, bestMisses = -1;
    Point middle;
    for (int percent = kScaleMinPercent; percent <= kScaleMaxPercent; percent += kScaleCoarseStep) {
        const double k = percent / 100.0;
        const int32_t right = PageLength(window.Width(), k) - 1;
        const Rect strip{int32_t(std::floor(std::max(0, right - kIconStripWidth) * k)),
                         int32_t(std::floor(kIconStripTop * k)), window.Width() - 1,
                         std::min(window.Height() - 1, int32_t(std::ceil((kIconStripBottom + 1) * k)))};
        Point where;
        const int misses = lookAt(k, strip, where);
        if (misses >= 0 && (bestMisses < 0 || misses < bestMisses)) {
            coarse = percent * 10;
            bestMisses = misses;
            middle = where;
        }
    }
    if (bestMisses < 0) return 0;
    // The fine steps look at the icon's surroundings, on the page's own
    // pixel grid there: at a scale a little off, the page's grid drifts
    // across the window. Its start is found once, at the coarse scale; at
    // the others the grid keeps a pixel's edge where that one has it.
    const int32_t reach = int32_t(std::ceil(kIconSurroundings * kScaleMaxPercent / 100.0));
    PixelImage part;
    CropBitmap(window, Rect{middle.x - reach, middle.y - reach, middle.x + reach, middle.y + reach}, part);
    const double coarseScale = coarse / 1000.0;
    const PagePoint start = GridOrigin(part, coarseScale);
    auto onGrid = [&](double origin, double k) {
        const double edge = origin + std::floor((reach - origin) / coarseScale) * coarseScale;
        return std::fmod(edge, k);
    };
    // The fine look: how well the icon matches where it is, in its
    // surroundings brought back at k on that grid; -1 where it does not.
    const int32_t allowance = MismatchAllowance(percentage, icon.Width() * icon.Height());
    auto fineLook = [&](double k) {
        const PagePoint origin{onGrid(start.x, k), onGrid(start.y, k)};
        const PixelImage page = ResampleArea(part, k, origin);
        int32_t fewest = -1;
        for (const PixelImage* seen : {&icon, &imaging.LoadResourceSeenAtScale(iconId, k)}) {
            Point centre{int32_t((reach - origin.x) / k), int32_t((reach - origin.y) / k)};
            const int32_t misses = SettleOnFewestMismatches(page, *seen, centre, tolerance, kIconSettle + 1);
            if (misses >= 0 && misses <= allowance && (fewest < 0 || misses < fewest)) fewest = misses;
        }
        return fewest;
    };
    // Every per cent near the coarse best, then every fifth of one near the best of those.
    auto bestAround = [&](int centre, int span, int step) {
        int best = centre, fewest = -1;
        for (int permille = centre - span; permille <= centre + span; permille += step) {
            if (permille < kScaleMinPercent * 10 || permille > kScaleMaxPercent * 10) continue;
            const int misses = fineLook(permille / 1000.0);
            if (misses >= 0 && (fewest < 0 || misses < fewest)) {
                best = permille;
                fewest = misses;
            }
        }
        return best;
    };
    const int percent = bestAround(coarse, kScaleFineReach * 10, 10);
    return bestAround(percent, 10, kScaleFineStepPermille) / 1000.0;
}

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

}  // namespace zamfor

// ---- the look for the page's scale ------------------------------------------

namespace zamfor {
namespace {

constexpr uint32_t kScaleProbeIntervalMs = 2000;
// Scales closer than this are the same page.
constexpr double kSameScale = 0.005;
// Next to 100 % it is 100 %, where the pictures match as they are.
constexpr double kFullSizeReach = 0.01;
// The browsers' zoom steps lie twice this apart at least: the icon's
// estimate is taken to one this near.
constexpr double kZoomStepReach = 0.033;
// The board's grid tells the scale to a few hundredths of a per cent.
constexpr double kGridStepReach = 0.002;
// The zoom probe: browsers' zoom steps lie between these; within the last
// of them of 100 % the anchors find the game as it is, with no zoom to reset.
constexpr int kZoomProbeMinPercent = 50;
constexpr int kZoomProbeMaxPercent = 200;
constexpr double kZoomProbeNear = 0.03;
// The most cells between two highlights that the lattice's step may span.
constexpr int kLatticeMaxCells = 3;

}  // namespace

bool GameScreen::FindPageScale() {
    ReaderState& s = p_.state;
    // Looked for every couple of seconds: a window without the game may stay in front all day.
    const uint32_t now = p_.desktop.GetTickCount();
    if (s.scaleProbeTickSet && now - s.scaleProbeTick < kScaleProbeIntervalMs) return false;
    s.scaleProbeTick = now;
    s.scaleProbeTickSet = true;
    // A fresh capture: the snapshot has lost detail at the current scale.
    PixelImage screen;
    if (!p_.imaging.CaptureScreenRect(AsInclusive(s.windowRect), screen)) return false;
    // 1. The scale the game was last seen at, on the grid it shows sharpest
    // on (a bar may have slid in above the page), then 100 %.
    const PageGrid last{s.pageScale, GridOrigin(screen, s.pageScale, s.pageOrigin)};
    if (GameShowsAt(screen, last)) return AdoptPageGrid(last);
    if (s.pageScale != 1.0 && GameShowsAt(screen, PageGrid{})) return AdoptPageGrid(PageGrid{});
    // 2. An estimate: the board's highlight lattice tells the scale best,
    // from many steps across the board; the home icon, on every page of the
    // site, tells it to a per cent or two. Either is taken to the nearest
    // zoom step at the monitor's scale: the lattice's estimate drifts by a
    // few hundredths of a per cent, and next to a step it is that step,
    // which sizes Chrome's page exactly.
    const uint32_t dpi = p_.desktop.GetMonitorDpi(gameWindow_);
    std::vector<double> estimates;
    if (double pitchX, pitchY; LayoutPitch(pitchX, pitchY)) {
        // Where no two balloons stand side by side, the smallest step shared
        // is two or three cells: each is tried.
        const double step = LatticeScale(FindHighlightSteps(screen), pitchX, pitchY, kScaleMinPercent,
                                         kScaleMaxPercent * kLatticeMaxCells);
        for (int cells = 1; step != 0 && cells <= kLatticeMaxCells; ++cells)
            if (step / cells >= kScaleMinPercent / 100.0 - kFullSizeReach &&
                step / cells <= kScaleMaxPercent / 100.0 + kGridStepReach)
                estimates.push_back(LikelyScale(step / cells, dpi, kGridStepReach));
    }
    if (estimates.empty())
        if (const double icon = IconScale(screen, p_.imaging, kHomeIcon.id, kHomeIcon.tolerance, kHomeIcon.percentage);
            icon != 0)
            estimates.push_back(LikelyScale(icon, dpi, kZoomStepReach));
    // 3. Kept only where the game shows at it: a lattice with gaps shares
    // the multiples of its step too, and another site's picture may be
    // taken for the icon.
    for (double scale : estimates) {
        if (std::abs(scale - 1.0) < kFullSizeReach) continue;  // 100 %: tried
        if (std::abs(scale - s.pageScale) < kSameScale) continue;
        const PageGrid estimate{scale, GridOrigin(screen, scale)};
        if (GameShowsAt(screen, estimate)) return AdoptPageGrid(estimate);
    }
    return false;
}

bool GameScreen::AdoptPageGrid(const PageGrid& grid) {
    ReaderState& s = p_.state;
    if (std::abs(grid.scale - s.pageScale) < kSameScale && PhasesApart(grid.origin.x, s.pageOrigin.x, grid.scale) < kSamePhase &&
        PhasesApart(grid.origin.y, s.pageOrigin.y, grid.scale) < kSamePhase)
        return false;
    s.pageScale = grid.scale;
    s.pageOrigin = grid.origin;
    s.areaFound = false;
    return true;
}

bool GameScreen::LayoutPitch(double& across, double& down) {
    const ReaderState& s = p_.state;
    LoadCellLayouts();
    if (s.primaryLayout.size() != size_t(kCells)) return false;
    across = RectCentre(s.primaryLayout[1]).x - RectCentre(s.primaryLayout[0]).x;
    down = RectCentre(s.primaryLayout[kColumns]).y - RectCentre(s.primaryLayout[0]).y;
    return across > 0 && down > 0;
}

bool GameScreen::BoardShownScaled() {
    const ReaderState& s = p_.state;
    double pitchX, pitchY;
    if (!LayoutPitch(pitchX, pitchY)) return false;
    PixelImage capture;
    const Rect whole{0, 0, PageExtent(s.windowRect.Width(), s.pageScale, s.pageOrigin.x),
                     PageExtent(s.windowRect.Height(), s.pageScale, s.pageOrigin.y)};
    if (!p_.imaging.CaptureWindowRect(gameWindow_, whole, capture)) return false;
    const double scale =
        LatticeScale(FindHighlightSteps(capture), pitchX, pitchY, kZoomProbeMinPercent, kZoomProbeMaxPercent);
    return scale != 0 && std::abs(scale - 1.0) > kZoomProbeNear;
}

}  // namespace zamfor
