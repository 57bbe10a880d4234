#include "lookcapture/LookCapture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "board/BoardGeometry.h"
#include "board/CellLayout.h"
#include "board/Snapshot.h"
#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "imaging/Resample.h"
#include "lookcapture/BoardInShot.h"
#include "platform/Geometry.h"
#include "screen/Anchors.h"
#include "screen/GameScreen.h"
#include "screen/ScaleSearch.h"

namespace zamfor {
namespace {

std::string Describe(const LookPicture& p) { return std::string(p.shows) + " (" + std::to_string(p.id) + ")"; }

// Two screenshots differ at a pixel where a channel differs by more than this.
constexpr int32_t kChanged = 40;
// What appears over a board fills most of its bounds and covers a part of the board.
constexpr int64_t kCompactPercent = 50;
constexpr int64_t kOverlayMaxPercent = 40;
// The end's pop-up and the cleared board's button.
constexpr uint16_t kPopupEdge = 229;
constexpr uint16_t kClearedButton = 181;

// A screenshot with this many highlights was meant as a board.
constexpr int kSomeHighlights = 10;
// The field's two sides must give the same scale within this share.
constexpr double kScaleAgreement = 0.03;
constexpr double kScaleSnap = 0.01;
// How far to the right of a board drawn shifted its usual place lies.
constexpr int32_t kShiftPixels = -kShiftedLayoutOffset;
constexpr int32_t kCellHalf = kCellSquare / 2;
// An anchor picture cut at one place that a search finds first further than
// this from it also matches elsewhere.
constexpr int32_t kSamePlace = 2;
// A cut whose every channel spreads less than this shows no picture.
constexpr int32_t kFlatPicture = 12;

bool Flat(const PixelImage& picture) {
    int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const ColorRef c = picture.GetPixel(x, y);
            const int v[3] = {RedOf(c), GreenOf(c), BlueOf(c)};
            for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], v[i]), hi[i] = std::max(hi[i], v[i]);
        }
    return hi[0] - lo[0] < kFlatPicture && hi[1] - lo[1] < kFlatPicture && hi[2] - lo[2] < kFlatPicture;
}

// An anchor's match is where the game is taken to be: it must not wander. A
// marker's edge or slice may slide along its own button (its search only
// asks whether it shows), but not match apart from it.
bool SamePlace(uint16_t id, Point found, Point centre, const LookPicture& p) {
    const bool anchor = id == kHomeIcon.id || id == kPanelCorner.id || id == kWoodenFrame.id ||
                        std::any_of(kTriangles.begin(), kTriangles.end(), [&](const AnchorImage& t) { return t.id == id; });
    const int32_t dx = std::abs(found.x - centre.x), dy = std::abs(found.y - centre.y);
    if (anchor) return dx <= kSamePlace && dy <= kSamePlace;
    return (dy < p.height && dx < 2 * p.width) || (dx < p.width && dy < 2 * p.height);
}

class Capture {
public:
    Capture(LookCaptureReport& report, double scale) : r_(report), scale_(scale) {}

    // Cuts picture id with its middle at centre of page; says why not when it cannot be trusted.
    void Cut(const PixelImage& page, uint16_t id, Point centre, const std::string& from, const std::string& how) {
        const LookPicture* p = FindLookPicture(id);
        if (!p) {
            r_.refused.push_back("picture " + std::to_string(id) + " from " + from + ": the game has no picture of that number");
            return;
        }
        // A page shown at another scale comes back softened: a picture cut
        // from it is not the page's own pixels, and would miss a sharp page.
        if (scale_ != 1) {
            char at[32];
            std::snprintf(at, sizeof at, "%.0f %%", scale_ * 100);
            r_.refused.push_back(Describe(*p) + " from " + from + ": the screenshot shows the page at " + at +
                                 ", where its pixels come back softened; take it from a screenshot at 100 %");
            return;
        }
        PixelImage picture;
        if (const std::string why = CutLookPicture(page, id, centre, picture, how); !why.empty()) {
            r_.refused.push_back(Describe(*p) + " from " + from + ": " + why);
            return;
        }
        r_.look.pictures[id] = std::move(picture);
        r_.taken.push_back(Describe(*p) + ": from " + from + ", " + how);
    }

    // The cell layout, the field and the anchor's pictures from a full board.
    bool Board(const PixelImage& page, const BoardFound& b, const std::string& from) {
        const Rect area = b.area;
        if (std::abs(area.Width() - kBoardWidth) > kFieldSlack || std::abs(area.Height() - kBoardHeight) > kFieldSlack) {
            r_.refused.push_back("the board from " + from + ": its field is " + std::to_string(area.Width()) + " x " +
                                 std::to_string(area.Height()) + " page pixels where the game's board is " +
                                 std::to_string(kBoardWidth) + " x " + std::to_string(kBoardHeight));
            return false;
        }
        // The anchor's button tells the board area to the pixel.
        const Point anchor = BoardAnchor(page, b);
        const Point origin{anchor.x + kBoardAreaFromAnchor.left, anchor.y + kBoardAreaFromAnchor.top};
        // The game centres its board in the field; a board drawn 17 pixels
        // to the left is the other layout's.
        const int32_t left = b.lattice.centres.front().x - area.left;
        const int32_t right = area.right - b.lattice.centres.back().x;
        const bool shown = std::abs(left - right) <= std::abs(left + kShiftPixels - (right - kShiftPixels));
        const int32_t dx = shown ? 0 : kShiftPixels;
        std::vector<Rect> cells;
        for (const Point& c : b.lattice.centres) {
            const int32_t x = c.x - origin.x + dx, y = c.y - origin.y;
            // Only the middle counts, and the file keeps only values above
            // 0: a cell near the board area's edge gets a smaller square.
            const int32_t half = std::max(1, std::min({kCellHalf, x - 1, y - 1}));
            cells.push_back(Rect{x - half, y - half, x + half - 1, y + half - 1});
        }
        if (!r_.look.cells.empty() && r_.look.cells != cells) {
            r_.refused.push_back("the cell layout from " + from + ": it differs from the one taken before");
            return false;
        }
        if (r_.look.cells.empty()) {
            r_.look.cells = std::move(cells);
            char how[160];
            std::snprintf(how, sizeof how, "a lattice of 150 highlights, %.1f x %.1f pixels apart%s", b.lattice.pitchX,
                          b.lattice.pitchY, shown ? "" : ", drawn 17 pixels left of its usual place");
            r_.taken.push_back("cell layout: from " + from + ", " + how);
        }
        if (!r_.look.field) {
            r_.look.field = b.field;
            r_.taken.push_back("field colour: from " + from + ", " + std::to_string(RedOf(b.field.colour)) + "," +
                               std::to_string(GreenOf(b.field.colour)) + "," + std::to_string(BlueOf(b.field.colour)) +
                               " within " + std::to_string(b.field.tolerance));
        }
        TakeTriangle(page, anchor, from);
        const AnchorPoints points = PointsFromAnchor(anchor);
        if (!r_.look.pictures.count(184)) Cut(page, 184, points.firstPowerupButton, from, "the first powerup's button");
        if (!r_.look.pictures.count(183)) Cut(page, 183, points.secondPowerupButton, from, "the second powerup's button");
        return true;
    }

    // before and after: one board screen, after with the end's pop-up or the
    // cleared board's button over it. True when it took a picture.
    bool Overlay(const PixelImage& before, const PixelImage& after, const std::string& nameBefore,
                 const std::string& nameAfter) {
        if (scale_ != 1 || before.Width() != after.Width() || before.Height() != after.Height()) return false;
        const std::optional<Point> anchor = TriangleAt(before);
        if (!anchor || TriangleAt(after) != anchor) return false;
        Rect changed{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        int64_t count = 0;
        for (int32_t y = 0; y < before.Height(); ++y)
            for (int32_t x = 0; x < before.Width(); ++x)
                if (ChannelDistance(before.GetPixel(x, y), after.GetPixel(x, y)) > kChanged) {
                    changed = {std::min(changed.left, x), std::min(changed.top, y), std::max(changed.right, x),
                               std::max(changed.bottom, y)};
                    ++count;
                }
        // One thing that appeared, not a page that changed.
        if (count == 0 || count * 100 < int64_t(changed.Width()) * changed.Height() * kCompactPercent ||
            int64_t(changed.Width()) * changed.Height() * 100 > int64_t(kBoardWidth) * kBoardHeight * kOverlayMaxPercent)
            return false;
        // Over an empty board the game shows its button, over balloons left its pop-up.
        const Rect board = OffsetRectXY(kBoardAreaFromAnchor, anchor->x, anchor->y);
        PixelImage area;
        const bool empty = CropBitmap(after, board, area) &&
                           HighlightBlobs(area, kHighlightTolerance, 4, kHighlightMaxSide, kCells).empty();
        const LookPicture& p = *FindLookPicture(empty ? kClearedButton : kPopupEdge);
        const Rect search = RectTableFromAnchor(*anchor)[size_t(empty ? BoardButton : BoardPopup)];
        const Rect over = IntersectRect(search, changed);
        if (over.Width() < p.width || over.Height() < p.height) return false;
        // From the left of what the reader's rectangle shows of it: a slice
        // slides along its button, and the search finds its leftmost place.
        const Point topLeft{over.left, over.top};
        const size_t had = r_.look.pictures.size();
        Cut(after, p.id, Point{topLeft.x + p.width / 2, topLeft.y + p.height / 2}, nameAfter,
            "where it differs from " + nameBefore);
        return r_.look.pictures.size() > had;
    }

private:
    // Where one of the triangles taken lies on page.
    std::optional<Point> TriangleAt(const PixelImage& page) {
        for (const AnchorImage& t : kTriangles) {
            const PixelImage* picture = r_.look.Picture(t.id);
            Point at;
            if (picture && FindBitmapLoose(page, *picture, at, t.percentage, t.tolerance)) return at;
        }
        return std::nullopt;
    }

    // A triangle like none taken yet fills the next variant's place.
    void TakeTriangle(const PixelImage& page, Point anchor, const std::string& from) {
        for (const AnchorImage& t : kTriangles) {
            auto it = r_.look.pictures.find(t.id);
            if (it == r_.look.pictures.end()) {
                Cut(page, t.id, anchor, from, "the triangle at the board's anchor");
                return;
            }
            Point found;
            PixelImage here;
            const Rect rect{anchor.x - 9, anchor.y - 9, anchor.x + 9, anchor.y + 9};
            if (CropBitmap(page, rect, here) && FindBitmapLoose(here, it->second, found, t.percentage, t.tolerance)) return;
        }
    }

    LookCaptureReport& r_;
    double scale_;
};

}  // namespace

std::string CutLookPicture(const PixelImage& page, uint16_t id, Point centre, PixelImage& out, const std::string& how) {
    const LookPicture* p = FindLookPicture(id);
    if (!p) return "the game has no picture of that number";
    const Rect rect{centre.x - p->width / 2, centre.y - p->height / 2, centre.x - p->width / 2 + p->width - 1,
                    centre.y - p->height / 2 + p->height - 1};
    PixelImage picture;
    if (rect.left < 0 || rect.top < 0 || rect.right >= page.Width() || rect.bottom >= page.Height() ||
        !CropBitmap(page, rect, picture))
        return "it would reach past the picture's edge";
    if (Flat(picture)) return how + " shows one flat colour, no picture";
    const AnchorImage search = SearchOf(id);
    Point found{-1, -1};
    if (FindBitmapLoose(page, picture, found, search.percentage, search.tolerance) && !SamePlace(id, found, centre, *p))
        return "it also matches at " + std::to_string(found.x) + "," + std::to_string(found.y) + " of the same screen";
    out = std::move(picture);
    return {};
}

double BoardScale(const PixelImage& shot) {
    const BoardFound b = FindBoard(shot, kShotHighlightMaxSide);
    if (!b.why.empty()) return 0;
    const double sx = double(b.area.Width()) / kBoardWidth, sy = double(b.area.Height()) / kBoardHeight;
    if (std::abs(sx - sy) > kScaleAgreement * sx) return 0;
    const double scale = (sx + sy) / 2;
    return std::abs(scale - 1) <= kScaleSnap ? 1 : scale;
}

PixelImage PageOfShot(const PixelImage& shot, double scale) {
    if (scale == 1.0) return shot;
    return ResampleArea(shot, scale, GridOrigin(shot, scale));
}

LookCaptureReport CaptureLook(const std::vector<LookShot>& shots) {
    LookCaptureReport report;
    // 1. The scale from the first full board: its field's size against the
    // board area's.
    for (const LookShot& shot : shots)
        if ((report.scale = BoardScale(shot.picture)) > 0) break;
    const double scale = report.scale > 0 ? report.scale : 1;
    Capture capture(report, scale);
    // 2. Each screenshot in the page's pixels: a full board gives the
    // board's items, a mark the picture marked.
    std::vector<PixelImage> pages;
    std::vector<std::string> notBoards;  // said unless a pair explains them
    for (const LookShot& shot : shots) {
        pages.push_back(PageOfShot(shot.picture, scale));
        const PixelImage& page = pages.back();
        const BoardFound b = FindBoard(page, kHighlightMaxSide);
        notBoards.emplace_back();
        if (b.why.empty()) capture.Board(page, b, shot.name);
        else if (shot.marks.empty() && b.lattice.seen >= kSomeHighlights)
            notBoards.back() = "the board from " + shot.name + ": " + b.why + "; nothing was taken from it";
        for (const LookMark& m : shot.marks) {
            const Point centre{int32_t(std::floor(m.centre.x / scale)), int32_t(std::floor(m.centre.y / scale))};
            capture.Cut(page, m.id, centre, shot.name,
                        "marked at " + std::to_string(m.centre.x) + "," + std::to_string(m.centre.y));
        }
    }
    // 3. Two screenshots of one board, the second with something over it:
    // what they differ in shows the end's pop-up or the cleared board's button.
    for (size_t i = 0; i + 1 < shots.size(); ++i)
        if (capture.Overlay(pages[i], pages[i + 1], shots[i].name, shots[i + 1].name)) notBoards[i].clear(), notBoards[i + 1].clear();
    for (const std::string& n : notBoards)
        if (!n.empty()) report.refused.push_back(n);
    if (report.look.cells.empty()) report.missing.push_back("cell layout (a screenshot of a full board gives it)");
    if (!report.look.field) report.missing.push_back("field colour (a screenshot of a full board gives it)");
    for (const LookPicture& p : kLookPictures)
        if (!report.look.pictures.count(p.id)) report.missing.push_back(Describe(p));
    return report;
}

}  // namespace zamfor
