/*
 * Finds the game's board in a page image from its white highlights. It clusters the highlight
 * centres into column and row lines, requires exactly one regular run of each, matches a highlight
 * to every lattice point and checks that each stands on a balloon. FindBoard then measures the
 * field's colour inside the lattice, finds a field pixel near the first centres and floods out
 * from it, bounded by one pitch around the lattice, to give the board area. RefineAnchor
 * separately snaps a rough point to the centre of a picture-sized object that stands out from its
 * surroundings; BoardAnchor feeds it a point derived from that area.
 */
#include "lookcapture/BoardInShot.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "board/BoardGeometry.h"
#include "imaging/Colour.h"
#include "imaging/ImageOps.h"
#include "platform/Geometry.h"
#include "screen/CellColour.h"
#include "screen/GameScreen.h"

namespace zamfor {
namespace {

// Centres of one row or column of highlights lie this close together.
constexpr int32_t kSameLine = 2;
// A highlight centre counts as a lattice point when it lies within this many pixels of both its
// column line and its row line.
constexpr int32_t kOnLattice = 3;
// A run of lattice lines is regular when every step lies this close to their mean.
constexpr double kRegularStep = 2.5;
// The field's colour: the commonest colour among the board's pixels that are
// neither highlight nor balloon, gathered this far around it, and allowed
// this much beyond the spread of its own pixels.
constexpr int32_t kFieldGather = 40;
// The tolerance is the 95th-percentile spread plus this margin, clamped to 20..60. A typical
// spread of 5 gives 17 and then 20; a spread of 55 gives 67 and then 60.
constexpr int32_t kFieldSpreadMargin = 12;
constexpr int32_t kFieldMinTolerance = 20;
constexpr int32_t kFieldMaxTolerance = 60;
constexpr double kFieldSpreadShare = 0.95;

// One line is the mean position (at) of the centres gathered into it, together with how many there
// are.
struct Line {
    double at = 0;
    int count = 0;
};

// Centres along one axis, gathered into lines.
std::vector<Line> LinesOf(std::vector<int32_t> values) {
    std::sort(values.begin(), values.end());
    std::vector<Line> lines;
    double sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // A new line starts wherever the sorted gap exceeds kSameLine, so a chain of close values
        // stays one line. For example, 100, 101, 103, 110 gives lines at 101.33 (3 centres) and
        // 110 (1 centre).
        if (i == 0 || values[i] - values[i - 1] > kSameLine) {
            // Each line's mean is settled when the next line starts; the last one is settled after
            // the loop.
            if (!lines.empty()) lines.back().at = sum / lines.back().count;
            lines.push_back({});
            sum = 0;
        }
        sum += values[i];
        ++lines.back().count;
    }
    if (!lines.empty()) lines.back().at = sum / lines.back().count;
    return lines;
}

// The runs of n lines, each held by at least minCount highlights, at a
// regular step, none sharing a line.
std::vector<std::vector<double>> RegularRuns(const std::vector<Line>& lines, int n, int minCount) {
    std::vector<double> strong;
    // Lines held by fewer than minCount highlights are dropped before runs are sought, so a stray
    // highlight does not break a run's spacing.
    for (const Line& l : lines)
        if (l.count >= minCount) strong.push_back(l.at);
    std::vector<std::vector<double>> runs;
    for (size_t first = 0; first + size_t(n) <= strong.size();) {
        // The step is taken from the run's ends. With n = 3 at 10, 40 and 71 it is 30.5, and the
        // gaps 30 and 31 are each 0.5 from it, so the run is regular.
        const double step = (strong[first + size_t(n) - 1] - strong[first]) / (n - 1);
        // Lines closer than two highest highlight sides are never taken as a lattice.
        bool regular = step > 2 * kHighlightMaxSide;
        for (int i = 1; i < n && regular; ++i)
            regular = std::abs(strong[first + size_t(i)] - strong[first + size_t(i) - 1] - step) <= kRegularStep;
        // A failed window slides by one line, while a found run jumps past itself, so runs never
        // share a line and a second board yields a second run.
        if (!regular) {
            ++first;
            continue;
        }
        runs.emplace_back(strong.begin() + long(first), strong.begin() + long(first) + n);
        first += size_t(n);
    }
    return runs;
}

// The field's colour among the pixels of area that are neither white nor a balloon's.
FieldColour MeasureField(const PixelImage& page, const Rect& area) {
    // Each bin key keeps the top 5 bits of each channel, so a bin spans 8 levels per channel.
    std::map<uint32_t, int> bins;
    std::vector<ColorRef> pixels;
    for (int32_t y = std::max(0, area.top); y <= std::min(page.Height() - 1, area.bottom); ++y)
        for (int32_t x = std::max(0, area.left); x <= std::min(page.Width() - 1, area.right); ++x) {
            const ColorRef c = page.GetPixel(x, y);
            if (ColourMatches(c, Rgb(255, 255, 255), kHighlightTolerance) || ShowsBalloonColour(c)) continue;
            pixels.push_back(c);
            ++bins[uint32_t(RedOf(c) >> 3) << 10 | uint32_t(GreenOf(c) >> 3) << 5 | uint32_t(BlueOf(c) >> 3)];
        }
    if (bins.empty()) return {};
    // The commonest bin is taken; on a tie, max_element keeps the first, which is the lowest key.
    const uint32_t mode = std::max_element(bins.begin(), bins.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // The seed is the bin's middle, level * 8 + 4, so red level 12 gives 100.
    const ColorRef seed = Rgb(uint8_t(((mode >> 10) & 31) * 8 + 4), uint8_t(((mode >> 5) & 31) * 8 + 4), uint8_t((mode & 31) * 8 + 4));
    long sum[3] = {0, 0, 0};
    std::vector<ColorRef> near;
    for (ColorRef c : pixels)
        if (ChannelDistance(c, seed) <= kFieldGather) {
            near.push_back(c);
            sum[0] += RedOf(c), sum[1] += GreenOf(c), sum[2] += BlueOf(c);
        }
    // n is at least the mode bin's count, because each of its pixels lies within 4 of the seed in
    // every channel.
    const long n = long(near.size());
    const ColorRef colour = Rgb(uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n));
    std::vector<int32_t> spread;
    for (ColorRef c : near) spread.push_back(ChannelDistance(c, colour));
    std::sort(spread.begin(), spread.end());
    // This index picks the 95th percentile of the distances; 201 distances give index 190.
    const int32_t typical = spread[size_t(double(spread.size() - 1) * kFieldSpreadShare)];
    return FieldColour{colour, std::clamp(typical + kFieldSpreadMargin, kFieldMinTolerance, kFieldMaxTolerance)};
}

// The bounds of the field's pixels joined to start, within limit.
Rect FieldBounds(const PixelImage& page, const FieldColour& field, Point start, const Rect& limit) {
    // The limit is clipped to the page first, so the flood never reads outside it.
    return JoinedBounds(IntersectRect(limit, Rect{0, 0, page.Width() - 1, page.Height() - 1}), start, false,
                        [&](Point, Point q) { return ColourMatches(page.GetPixel(q.x, q.y), field.colour, field.tolerance); });
}

// A field pixel between the lattice's first two columns, in its first row.
std::optional<Point> FieldStart(const PixelImage& page, const BoardLattice& lattice, const FieldColour& field) {
    // Scans a band one vertical pitch tall around the first centre, from its x to the second
    // centre's x, and returns the first match in row order.
    const Point a = lattice.centres[0], b = lattice.centres[1];
    for (int32_t y = a.y - int32_t(lattice.pitchY / 2); y <= a.y + int32_t(lattice.pitchY / 2); ++y)
        for (int32_t x = a.x; x <= b.x; ++x)
            if (page.Contains(x, y) && ColourMatches(page.GetPixel(x, y), field.colour, field.tolerance)) return Point{x, y};
    return std::nullopt;
}

}  // namespace

// The largest of the three channel differences: (10,20,30) against (15,18,40) gives 10.
int32_t ChannelDistance(ColorRef a, ColorRef b) {
    return std::max({std::abs(int(RedOf(a)) - int(RedOf(b))), std::abs(int(GreenOf(a)) - int(GreenOf(b))),
                     std::abs(int(BlueOf(a)) - int(BlueOf(b)))});
}

BoardFound FindBoard(const PixelImage& page, int32_t maxSide) {
    BoardFound b;
    b.lattice = FindBoardLattice(page, maxSide);
    if (!b.lattice.why.empty()) {
        b.why = b.lattice.why;
        return b;
    }
    // The first and last centres are taken as the lattice's corners, and the flood may reach one
    // pitch beyond them.
    const Point first = b.lattice.centres.front(), last = b.lattice.centres.back();
    const Rect around{first.x - int32_t(b.lattice.pitchX), first.y - int32_t(b.lattice.pitchY),
                      last.x + int32_t(b.lattice.pitchX), last.y + int32_t(b.lattice.pitchY)};
    // The colour is measured only within the span of the centres, where the board's own pixels
    // dominate.
    b.field = MeasureField(page, Rect{first.x, first.y, last.x, last.y});
    const std::optional<Point> start = FieldStart(page, b.lattice, b.field);
    if (!start) {
        b.why = "no field shows between the balloons";
        return b;
    }
    b.area = FieldBounds(page, b.field, *start, around);
    return b;
}

BoardLattice FindBoardLattice(const PixelImage& page, int32_t maxSide) {
    BoardLattice lattice;
    const std::vector<Rect> blobs = HighlightBlobs(page, kHighlightTolerance, 4, maxSide, 20 * kCells);
    lattice.seen = int(blobs.size());
    std::vector<Point> centres;
    std::vector<int32_t> xs, ys;
    for (const Rect& b : blobs) {
        centres.push_back(RectCentre(b));
        xs.push_back(centres.back().x);
        ys.push_back(centres.back().y);
    }
    // Columns come from x values and must each hold at least kRows / 2 highlights; rows come from
    // y values and need kColumns / 2.
    const auto columnRuns = RegularRuns(LinesOf(xs), kColumns, kRows / 2);
    const auto rowRuns = RegularRuns(LinesOf(ys), kRows, kColumns / 2);
    if (columnRuns.empty() || rowRuns.empty()) {
        lattice.why = "its " + std::to_string(blobs.size()) +
                      " highlights stand on no full lattice of 10 x 15: the board is not full, or not the game's";
        return lattice;
    }
    // More than one run on either axis is refused rather than guessed between.
    if (columnRuns.size() > 1 || rowRuns.size() > 1) {
        lattice.why = "two lattices of highlights show in it: which board is the game's cannot be told";
        return lattice;
    }
    const std::vector<double>& columns = columnRuns[0];
    const std::vector<double>& rows = rowRuns[0];
    int missing = 0;
    for (int k = 0; k < kCells; ++k) {
        // Each cell's expected centre is where its column line and row line cross. The first
        // highlight found within kOnLattice of it is taken, so centres end up in cell order.
        const double x = columns[size_t(ColumnOf(k))], y = rows[size_t(RowOf(k))];
        auto it = std::find_if(centres.begin(), centres.end(), [&](Point c) {
            return std::abs(c.x - x) <= kOnLattice && std::abs(c.y - y) <= kOnLattice;
        });
        if (it == centres.end()) {
            ++missing;
            continue;
        }
        lattice.centres.push_back(*it);
    }
    if (missing > 0) {
        lattice.why = "the board is not full: " + std::to_string(kCells - missing) + " of 150 highlights stand on its lattice";
        // The centres are cleared whenever why is set, so callers never see a partial lattice.
        lattice.centres.clear();
        return lattice;
    }
    // The pitch is the mean step across the whole run, from its end lines.
    lattice.pitchX = (columns.back() - columns.front()) / (kColumns - 1);
    lattice.pitchY = (rows.back() - rows.front()) / (kRows - 1);
    // Every highlight sits on a balloon of the game's colours.
    for (int k = 0; k < kCells; ++k) {
        const Point c = lattice.centres[size_t(k)];
        PixelImage sample;
        const Rect square = SquareAround(kSampleSquareHalf, c.x + kSampleOffset.x, c.y + kSampleOffset.y);
        // A crop that fails, or a sample classed kEmpty, rejects the whole board.
        if (!CropBitmap(page, square, sample) || ClassifyCell(sample, 1, ColumnOf(k)) == kEmpty) {
            lattice.why = "the highlight of row " + std::to_string(RowOf(k)) + ", column " + std::to_string(ColumnOf(k)) +
                          " stands on no balloon of the game's colours";
            lattice.centres.clear();
            return lattice;
        }
    }
    return lattice;
}

Point RefineAnchor(const PixelImage& page, Point rough) {
    // With half 9 the expected object is 19 x 19 pixels; reach adds kFieldSlack and 3 more around
    // it.
    constexpr int32_t half = 9, reach = half + kFieldSlack + 3, differs = 24;
    const Rect area{rough.x - reach, rough.y - reach, rough.x + reach, rough.y + reach};
    // Only a search square lying wholly inside the page is used; otherwise rough comes back
    // unchanged.
    if (area.left < 0 || area.top < 0 || area.right >= page.Width() || area.bottom >= page.Height()) return rough;
    std::map<ColorRef, int> ring;
    for (int32_t i = 0; i < area.Width(); ++i)
        for (const Point p : {Point{area.left + i, area.top}, Point{area.left + i, area.bottom},
                              Point{area.left, area.top + i}, Point{area.right, area.top + i}})
            ++ring[page.GetPixel(p.x, p.y)];
    // The commonest colour on the square's border is taken as the background the object stands out
    // from.
    const ColorRef bar = std::max_element(ring.begin(), ring.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    auto object = [&](Point p) { return PointInRect(area, p) && ChannelDistance(page.GetPixel(p.x, p.y), bar) > differs; };
    // The object pixel nearest the rough anchor, then all joined to it.
    std::optional<Point> seed;
    // The scan runs in growing squares around rough, so the seed lies at the smallest square
    // distance found, taking the top-left pixel first within each square.
    for (int32_t r = 0; r <= reach && !seed; ++r)
        for (int32_t y = rough.y - r; y <= rough.y + r && !seed; ++y)
            for (int32_t x = rough.x - r; x <= rough.x + r && !seed; ++x)
                if (object(Point{x, y})) seed = Point{x, y};
    if (!seed) return rough;
    const Rect bounds = JoinedBounds(area, *seed, true, [&](Point, Point q) { return object(q); });
    // Both sides must lie within 3 of 19: 21 x 18 passes, while 24 x 19 falls back to rough.
    const bool pictureSized = std::abs(bounds.Width() - (2 * half + 1)) <= 3 && std::abs(bounds.Height() - (2 * half + 1)) <= 3;
    return pictureSized ? RectCentre(bounds) : rough;
}

Point BoardAnchor(const PixelImage& page, const BoardFound& board) {
    // The rough anchor is the board area's corner moved back by the fixed anchor-to-area offset.
    return RefineAnchor(page, Point{board.area.left - kBoardAreaFromAnchor.left, board.area.top - kBoardAreaFromAnchor.top});
}

}  // namespace zamfor
