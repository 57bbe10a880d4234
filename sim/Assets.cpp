/*
 * Rebuilds the committed reference assets from the simulated game. A page is rendered at twice the
 * size, halved by Downscale, and every channel passed through CaptureProfile; CutReference crops
 * one ReferenceCut from such a page. MeasureCellLayout finds the white glints on a full board and
 * writes bps.txt, and BuildAssets collects the bitmaps and that text. FitReference compares a
 * reference against the live page at one position.
 */
#include "Assets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "Game.h"
#include "PixelBridge.h"
#include "Render.h"
#include "platform/Bmp.h"

namespace zamfor::sim {
namespace {

// The capturing machine's display was a little brighter in the mid-tones.
uint8_t CaptureProfile(uint8_t v) {
    // A 0.94 power lifts mid-tones, then one is added and the result capped at 255: 128 becomes
    // 134, 0 becomes 1, and 255 stays 255.
    return uint8_t(std::min(255l, std::lround(255.0 * std::pow(v / 255.0, 0.94)) + 1));
}

}  // namespace

Canvas CaptureReferencePage(Screen screen, int triangle) {
    SimOptions options;
    // A cut needing no variant (-1) is captured with variant 0.
    options.triangle = triangle < 0 ? 0 : triangle;
    Game game(options);
    game.ShowScreen(screen);
    Canvas page = Downscale(RenderPage(game, {}, {2.0, true}), 2);
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            const Pixel p = page.Get(x, y);
            page.Set(x, y, {CaptureProfile(p.r), CaptureProfile(p.g), CaptureProfile(p.b)});
        }
    return page;
}

Canvas CutReference(const ReferenceCut& cut) { return CaptureReferencePage(cut.screen, cut.triangle).Crop(cut.rect); }

std::string MeasureCellLayout() {
    const Canvas page = CaptureReferencePage(Screen::Board, 0);
    // The glints: blobs of pure white on the field.
    std::vector<uint8_t> seen(size_t(page.Width()) * page.Height(), 0);
    auto white = [&](int x, int y) {
        const Pixel p = page.Get(x, y);
        return page.Inside(x, y) && p.r >= 250 && p.g >= 250 && p.b >= 250;
    };
    std::vector<Point> centres;
    // Each unseen white pixel in the field starts a four-neighbour flood fill; the blob's mean
    // position, relative to the field's top-left, is its centre.
    for (int y = kBoardField.top; y <= kBoardField.bottom; ++y)
        for (int x = kBoardField.left; x <= kBoardField.right; ++x) {
            if (!white(x, y) || seen[size_t(y) * page.Width() + x]) continue;
            long sx = 0, sy = 0, n = 0;
            std::vector<Point> todo{{x, y}};
            seen[size_t(y) * page.Width() + x] = 1;
            while (!todo.empty()) {
                const Point q = todo.back();
                todo.pop_back();
                sx += q.x, sy += q.y, ++n;
                for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
                    const Point r{q.x + d.x, q.y + d.y};
                    if (!white(r.x, r.y) || seen[size_t(r.y) * page.Width() + r.x]) continue;
                    seen[size_t(r.y) * page.Width() + r.x] = 1;
                    todo.push_back(r);
                }
            }
            centres.push_back({int(std::lround(double(sx) / n)) - kBoardField.left,
                               int(std::lround(double(sy) / n)) - kBoardField.top});
        }
    // Sorting by row, then column, lets every run of kColumns centres form one board row.
    std::sort(centres.begin(), centres.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    std::string out;
    for (size_t i = 0; i < centres.size(); ++i) {
        const Point c = centres[i];
        const bool rowStart = i % kColumns == 0;
        if (rowStart && i) out += "\n";
        // A centre at 40 gives 24..55, a 32-pixel span.
        out += (rowStart ? "{" : ",{") + std::to_string(c.x - 16) + "," + std::to_string(c.y - 16) + "," +
               std::to_string(c.x + 15) + "," + std::to_string(c.y + 15) + "}";
    }
    return out + "\n";
}

ReferenceFit FitReference(const Canvas& live, const Canvas& reference, Point topLeft, int tolerance,
                          int percentage) {
    ReferenceFit fit;
    std::vector<int> diffs;
    for (int y = 0; y < reference.Height(); ++y)
        for (int x = 0; x < reference.Width(); ++x) {
            const Pixel a = reference.Get(x, y), b = live.Get(topLeft.x + x, topLeft.y + y);
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            diffs.push_back(d);
            fit.failing += d > tolerance;
            fit.differing += d > 0;
            fit.largest = std::max(fit.largest, d);
        }
    fit.pixels = int(diffs.size());
    // With tolerance T a pixel fails when its difference exceeds T; the
    // allowed number of failures is the share of all pixels, rounded down.
    const size_t allowed = size_t(fit.pixels) * size_t(percentage) / 100;
    std::sort(diffs.begin(), diffs.end(), std::greater<int>());
    // After a descending sort, only entries before index allowed can exceed diffs[allowed], so
    // that tolerance leaves at most allowed failing; if every pixel is allowed to fail, 0 is
    // needed.
    fit.needed = allowed < diffs.size() ? diffs[allowed] : 0;
    return fit;
}

std::vector<Asset> BuildAssets() {
    std::vector<Asset> assets;
    for (const ReferenceCut& cut : kReferenceCuts)
        assets.push_back({"bitmaps/" + std::to_string(cut.id) + ".bmp", EncodeBmp(ToPixelImage(CutReference(cut)))});
    const std::string bps = MeasureCellLayout();
    assets.push_back({"bps.txt", std::vector<uint8_t>(bps.begin(), bps.end())});
    return assets;
}

}  // namespace zamfor::sim
