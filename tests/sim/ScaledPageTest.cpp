// The page on a scaled display or at a browser zoom: the 100 % page's
// geometry times the pixel scale, drawn sharp at the device's resolution, or
// stretched for a game that scales a canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "sim/Game.h"
#include "sim/HostOptions.h"
#include "sim/PageLayout.h"
#include "sim/Render.h"

namespace zamfor::sim {
namespace {

int Difference(Pixel a, Pixel b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// How far the 3 x 3 pixels around p stray from p's colour.
int Spread(const Canvas& c, Point p) {
    int spread = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            spread = std::max(spread, Difference(c.Get(p.x + dx, p.y + dy), c.Get(p.x, p.y)));
    return spread;
}

Point TopLeft(const Rect& r) { return {r.left, r.top}; }

// Points of the page at 100 % (the minimum layout, so stage and page agree)
// whose neighbours have nearly their colour: the same colour must show
// where the point lands at any scale, whatever rounding the edges get.
struct Probe {
    const char* what;
    Point page;
};
const Probe kProbes[] = {
    {"glint of the first balloon", GlintCentre(0, 0, false)},
    {"glint of a middle balloon", GlintCentre(4, 7, false)},
    {"glint of the last balloon", GlintCentre(9, 14, false)},
    // Below the middle, where the body's shading is flattest.
    {"body of the first balloon", Moved(BodyCentre(0, 0, false), 2, 6)},
    {"body of the last balloon", Moved(BodyCentre(9, 14, false), 2, 6)},
    {"inside the field's corner", Moved(TopLeft(kBoardField), -2, -2)},
    {"outside the board's corner", Moved(TopLeft(kBoardFrame), -2, -2)},
    {"inside the home icon, left of the house", Moved(TopLeft(HomeIcon({})), 2, 15)},
    {"outside the home icon", Moved(TopLeft(HomeIcon({})), -2, -2)},
    {"inside the star icon's far corner", {NavIcon({}, 1).right - 1, NavIcon({}, 1).bottom - 1}},
    {"the triangle button's face", Moved(TopLeft(kTriangleButton), 2, 16)},
};

struct Scaling {
    int displayScale, zoom;
    double PixelScale() const { return displayScale * zoom / 10000.0; }
};
const Scaling kScalings[] = {{125, 100}, {150, 100}, {200, 100}, {100, 150}, {125, 160}};

std::string Name(const Scaling& s, bool stretched) {
    return "display " + std::to_string(s.displayScale) + " %, zoom " + std::to_string(s.zoom) + " %" +
           (stretched ? ", stretched" : ", sharp");
}

// The page area a player sizes to show the whole game at that scale.
Canvas ScaledView(const Game& g, const Scaling& s) {
    const int scale = s.displayScale * s.zoom / 100;
    return RenderViewport(g, ScaledLength(kPageWidth, scale), ScaledLength(kPageHeight, scale));
}

Game ScaledGame(const Scaling& s, bool stretched) {
    SimOptions o;
    o.seed = 5;
    o.deviceScale = s.displayScale;
    o.zoom = s.zoom;
    o.stretched = stretched;
    return Game(o);
}

TEST(ScaledPage, EveryPointLandsAtItsPagePointTimesTheScale) {
    const Canvas page = RenderViewport(ScaledGame({100, 100}, false), kPageWidth, kPageHeight);
    for (const Scaling& s : kScalings) {
        for (const bool stretched : {false, true}) {
            SCOPED_TRACE(Name(s, stretched));
            const Canvas view = ScaledView(ScaledGame(s, stretched), s);
            for (const Probe& p : kProbes) {
                const int spread = Spread(page, p.page);
                ASSERT_LE(spread, 16) << p.what << ": not a point of one colour";
                // The device pixel under the middle of page pixel (x, y).
                const Point at{int((p.page.x + 0.5) * s.PixelScale()), int((p.page.y + 0.5) * s.PixelScale())};
                EXPECT_LE(Difference(view.Get(at.x, at.y), page.Get(p.page.x, p.page.y)), spread + 2)
                    << p.what << " at device pixel " << at.x << "," << at.y;
            }
        }
    }
}

// At 200 % every pixel of the 100 % page is where it belongs: the stretched
// page shows it on every even device pixel; the sharp one, scaled down by
// two, is the 100 % page again but for how edges are smoothed. A page one
// pixel off would differ along every edge and every balloon.
TEST(ScaledPage, At200PercentEveryPixelIsInItsPlace) {
    const Canvas page = RenderViewport(ScaledGame({100, 100}, false), kPageWidth, kPageHeight);
    const Canvas stretched = ScaledView(ScaledGame({200, 100}, true), {200, 100});
    const Canvas sharp = Downscale(ScaledView(ScaledGame({200, 100}, false), {200, 100}), 2);
    ASSERT_EQ(sharp.Width(), page.Width());
    ASSERT_EQ(sharp.Height(), page.Height());
    long long total = 0;
    int far = 0, misplaced = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            misplaced += stretched.Get(2 * x, 2 * y) != page.Get(x, y);
            const int d = Difference(sharp.Get(x, y), page.Get(x, y));
            total += d;
            far += d > 64;
        }
    EXPECT_EQ(misplaced, 0);
    EXPECT_LT(double(total) / (page.Width() * page.Height()), 1.0);
    EXPECT_LT(far, page.Width() * page.Height() / 1000);
}

std::set<std::tuple<int, int, int>> ColoursIn(const Canvas& c, Box b) {
    std::set<std::tuple<int, int, int>> colours;
    for (int y = int(b.y0); y < int(b.y1); ++y)
        for (int x = int(b.x0); x < int(b.x1); ++x) colours.insert({c.Get(x, y).r, c.Get(x, y).g, c.Get(x, y).b});
    return colours;
}

// Where the scale puts every pixel edge of the score bar's "SCORE" on a device
// pixel edge, the sharp page shows the text in its two colours as at 100 %;
// stretched, its edges blend.
TEST(ScaledPage, TextIsSharpUnlessStretched) {
    const Box score{140, 528, 208, 542};  // the text's box on the score bar, page pixels
    const Canvas page = RenderViewport(ScaledGame({100, 100}, false), kPageWidth, kPageHeight);
    const auto atHundred = ColoursIn(page, score);
    ASSERT_EQ(atHundred.size(), 2u);
    for (const Scaling& s : {Scaling{150, 100}, Scaling{200, 100}, Scaling{100, 200}}) {
        const double f = s.PixelScale();
        const Box scaled{score.x0 * f, score.y0 * f, score.x1 * f, score.y1 * f};
        EXPECT_EQ(ColoursIn(ScaledView(ScaledGame(s, false), s), scaled), atHundred) << Name(s, false);
        EXPECT_GT(ColoursIn(ScaledView(ScaledGame(s, true), s), scaled).size(), 2u) << Name(s, true);
    }
}

// A page area smaller than the scaled layout shows its top-left part, as a
// browser scrolls it; the layout never shrinks below the site's minimum.
TEST(ScaledPage, ASmallerPageAreaShowsTheTopLeftPart) {
    for (const bool stretched : {false, true}) {
        SCOPED_TRACE(stretched ? "stretched" : "sharp");
        const Game g = ScaledGame({200, 100}, stretched);
        const Canvas whole = ScaledView(g, {200, 100});
        const Canvas part = RenderViewport(g, 848, 600);
        ASSERT_EQ(part.Width(), 848);
        ASSERT_EQ(part.Height(), 600);
        EXPECT_TRUE(part.Pixels() == whole.Crop({0, 0, 847, 599}).Pixels());
    }
}

}  // namespace
}  // namespace zamfor::sim
