// The game in its second art style, checked on its own pages: the field fills
// the board area in its own colour, every balloon carries its glint at the
// style's lattice with its colour below it, the style's pictures sit where the
// description looks for them and the first style's pictures are found nowhere,
// and the rules take their clicks where this style draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "platform/sim/SimDesktop.h"
#include "sim/ArtStyle2.h"
#include "sim/Game.h"
#include "sim/HostOptions.h"
#include "sim/PageLayout.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"
#include "WhiteSpots.h"

namespace zamfor::sim {
namespace {

const CellGeometry& kLattice = kArt2Cells;
const int kTop = ToolbarHeight(Browser::Chrome);
const int kWinW = kPageWidth, kWinH = kPageHeight + kTop;
Point Win(Point page) { return {page.x, page.y + kTop}; }
constexpr Rect Offset(Point a, int l, int t, int r, int b) { return {a.x + l, a.y + t, a.x + r, a.y + b}; }

SimOptions Art2(bool shifted = false, int noise = 0, uint64_t seed = 1, int triangle = 0) {
    SimOptions o;
    o.art = 2;
    o.shifted = shifted;
    o.noise = noise;
    o.seed = seed;
    o.triangle = triangle;
    return o;
}

Canvas Page(const SimOptions& o, Screen s = Screen::Board) {
    Game g(o);
    g.ShowScreen(s);
    return RenderViewport(g, kPageWidth, kPageHeight);
}

PixelImage Window(const SimOptions& o, Screen s) {
    Game g(o);
    g.ShowScreen(s);
    return ToPixelImage(RenderBrowserWindow(g, Browser::Chrome, kPageWidth, kPageHeight));
}

int Difference(Pixel a, Pixel b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// ---- the field ------------------------------------------------------------------

// The colours the description tests balloons with, and their tolerances.
struct Named {
    int colour;
    Pixel c;
    int tolerance;
};
constexpr Named kAllNamed[] = {{2, {177, 53, 29}, 25}, {2, {162, 28, 8}, 20},  {3, {25, 166, 1}, 35},
                               {5, {156, 43, 195}, 45}, {1, {33, 33, 189}, 30}, {1, {29, 78, 197}, 10},
                               {1, {43, 71, 190}, 8},   {4, {195, 176, 37}, 40}};

bool IsNamed(Pixel p, const Named& n) {
    return std::abs(p.r - n.c.r) <= n.tolerance && std::abs(p.g - n.c.g) <= n.tolerance &&
           std::abs(p.b - n.c.b) <= n.tolerance;
}

TEST(Art2Field, ItsColourIsNoBalloonsAndNotWhite) {
    for (const Named& n : kAllNamed) EXPECT_FALSE(IsNamed(art2::kField, n)) << "colour " << n.colour;
    EXPECT_GT(Difference(art2::kField, kWhite), 100);
}

// Wherever no balloon is drawn the field shows its one colour, up to the
// board area's edge and no further, with the board drawn at either place.
TEST(Art2Field, FillsExactlyTheBoardArea) {
    for (const bool shifted : {false, true}) {
        SCOPED_TRACE(shifted ? "shifted" : "usual");
        const Canvas page = Page(Art2(shifted));
        const auto underABalloon = [&](int x, int y) {
            for (int r = 0; r < kRows; ++r)
                for (int c = 0; c < kColumns; ++c) {
                    const Point b = BodyCentre(kLattice, r, c, shifted);
                    // The body, and the knot and ribbon below it.
                    if (std::abs(x - b.x) <= kLattice.radiusX + 4 && y >= b.y - kLattice.radiusY - 1 &&
                        y <= b.y + kLattice.radiusY + 10)
                        return true;
                }
            return false;
        };
        int field = 0;
        for (int y = kBoardField.top; y <= kBoardField.bottom; ++y)
            for (int x = kBoardField.left; x <= kBoardField.right; ++x) {
                if (underABalloon(x, y)) continue;
                ++field;
                ASSERT_EQ(page.Get(x, y), art2::kField) << x << "," << y;
            }
        EXPECT_GT(field, 10000);
        // Its edge: the field's outermost pixels, then something else.
        for (int x = kBoardField.left; x <= kBoardField.right; ++x) {
            EXPECT_EQ(page.Get(x, kBoardField.top), art2::kField) << x;
            EXPECT_EQ(page.Get(x, kBoardField.bottom), art2::kField) << x;
            EXPECT_GT(Difference(page.Get(x, kBoardField.top - 1), art2::kField), 20) << x;
            EXPECT_GT(Difference(page.Get(x, kBoardField.bottom + 1), art2::kField), 20) << x;
        }
        for (int y = kBoardField.top; y <= kBoardField.bottom; ++y) {
            EXPECT_EQ(page.Get(kBoardField.left, y), art2::kField) << y;
            EXPECT_EQ(page.Get(kBoardField.right, y), art2::kField) << y;
            EXPECT_GT(Difference(page.Get(kBoardField.left - 1, y), art2::kField), 20) << y;
            EXPECT_GT(Difference(page.Get(kBoardField.right + 1, y), art2::kField), 20) << y;
        }
    }
}

// ---- the balloons ---------------------------------------------------------------

// The bounding boxes of the near-white spots of a rectangle, 4-connected.
std::vector<Rect> WhiteSpots(const Canvas& c, Rect area, int tolerance) {
    std::vector<uint8_t> seen(size_t(c.Width()) * c.Height(), 0);
    std::vector<Rect> spots;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            if (NearWhite(c, x, y, tolerance) && !seen[size_t(y) * c.Width() + x])
                spots.push_back(SpotAt(c, x, y, tolerance, seen));
    return spots;
}

// One white glint of 5 to 12 pixels on each balloon, its middle on the style's
// lattice; nothing else on or beside the field is as white.
TEST(Art2Balloons, OneGlintOnEachAtTheStylesLattice) {
    for (const bool shifted : {false, true}) {
        for (const int tolerance : {60, 90}) {
            SCOPED_TRACE(std::string(shifted ? "shifted" : "usual") + " within " + std::to_string(tolerance));
            const Canvas page = Page(Art2(shifted));
            const Rect area{kBoardField.left - kShiftPixels, kBoardField.top, kBoardField.right, kBoardField.bottom};
            std::vector<int> glints(kCells, 0);
            const std::vector<Rect> spots = WhiteSpots(page, area, tolerance);
            for (const Rect& spot : spots) {
                EXPECT_TRUE(spot.Width() >= 5 && spot.Width() <= 12 && spot.Height() >= 5 && spot.Height() <= 12)
                    << spot.Width() << "x" << spot.Height() << " at " << spot.left << "," << spot.top;
                const Point middle{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
                for (int k = 0; k < kCells; ++k) {
                    const Point g = GlintCentre(kLattice, k / kColumns, k % kColumns, shifted);
                    if (std::abs(middle.x - g.x) <= 1 && std::abs(middle.y - g.y) <= 1) ++glints[size_t(k)];
                }
            }
            EXPECT_EQ(spots.size(), size_t(kCells));
            EXPECT_EQ(std::count(glints.begin(), glints.end(), 1), kCells);
        }
    }
}

// The 15 x 15 square around glint + (6, 18) lies on the body: none of it is
// field, it shows its own colour's named colour and no other's.
TEST(Art2Balloons, BelowTheGlintTheSquareShowsTheBodysColour) {
    for (const bool shifted : {false, true}) {
        for (const int noise : {0, 6}) {
            for (const uint64_t seed : {1u, 2u, 3u}) {
                const SimOptions o = Art2(shifted, noise, seed);
                Game g(o);
                const Canvas page = RenderViewport(g, kPageWidth, kPageHeight);
                for (int r = 0; r < kRows; ++r)
                    for (int c = 0; c < kColumns; ++c) {
                        SCOPED_TRACE("seed " + std::to_string(seed) + " noise " + std::to_string(noise) +
                                     (shifted ? " shifted" : "") + " cell " + std::to_string(r) + "," +
                                     std::to_string(c));
                        const Point gl = GlintCentre(kLattice, r, c, shifted);
                        const Rect square = Around({gl.x + 6, gl.y + 18}, 7);
                        const int colour = g.CurrentBoard().At(r, c);
                        int own = 0, other = 0, field = 0;
                        for (int y = square.top; y <= square.bottom; ++y)
                            for (int x = square.left; x <= square.right; ++x) {
                                const Pixel p = page.Get(x, y);
                                field += Difference(p, art2::kField) <= 12;
                                bool isOwn = false, isOther = false;
                                for (const Named& n : kAllNamed) {
                                    if (!IsNamed(p, n)) continue;
                                    (n.colour == colour ? isOwn : isOther) = true;
                                }
                                own += isOwn;
                                other += isOther;
                            }
                        EXPECT_EQ(field, 0);
                        EXPECT_GE(own, colour == 3 ? 3 : 1);
                        EXPECT_EQ(other, 0);
                    }
            }
        }
    }
}

// ---- the pictures -----------------------------------------------------------------

// Where a picture of this style is cut and where the description searches for
// it: the anchors in the window's quarter or strip where the first search
// looks, found on their centre; the markers in their rectangle from the anchor.
struct Picture {
    const char* what;
    Screen screen;
    Rect cut;  // page coordinates
    Rect (*search)();
    bool exactCentre;
};

Point TriangleA() { return Win(kTriangleCentre); }
Point HomeA() { return Win(Middle(HomeIcon({}))); }
Point PanelA() { return Win(kPanelCorner); }
Point FrameA() { return Win(kFrameBolt); }

const Picture kPictures[] = {
    {"home icon", Screen::Board, HomeIcon({}), [] { return Rect{kWinW - 60, 70, kWinW - 1, 375}; }, true},
    {"triangle", Screen::Board, kTriangleButton, [] { return Rect{kWinW / 2, kWinH / 2, kWinW - 1, kWinH - 1}; },
     true},
    {"first powerup", Screen::Board, Around(kFirstPowerupCentre, 6),
     [] { return Offset(TriangleA(), 60, -192, 104, -147); }, false},
    {"second powerup", Screen::Board, Around(kSecondPowerupCentre, 6),
     [] { return Offset(TriangleA(), 69, -129, 102, -81); }, false},
    {"end panel's top edge", Screen::BoardEnd, {kEndPanel.left + 10, kEndPanel.top, kEndPanel.left + 107,
                                                kEndPanel.top + 7},
     [] { return Offset(TriangleA(), -486, -195, -371, -163); }, false},
    {"board button slice", Screen::BoardCleared, {150, kBoardButton.top, 160, kBoardButton.top + 29},
     [] { return Offset(TriangleA(), -455, -199, -381, -166); }, false},
    {"panel corner", Screen::Panel, Around(kPanelCorner, 9), [] { return Rect{0, kWinH / 2, kWinW / 2, kWinH - 1}; },
     true},
    {"panel button's top edge", Screen::Panel, {395, kPanelButton.top, 445, kPanelButton.top + 6},
     [] { return Offset(PanelA(), 125, -55, 196, -23); }, false},
    {"frame corner", Screen::PlayAgain, Around(kFrameBolt, 9), [] { return Rect{0, kWinH / 2, kWinW / 2, kWinH - 1}; },
     true},
    {"Play Again slice", Screen::PlayAgain, {420, 458, 451, 490}, [] { return Offset(FrameA(), 183, -4, 323, 34); },
     false},
    {"CONTINUE lettering", Screen::Continue, {384, 490, 468, 497}, [] { return Offset(HomeA(), -553, 290, -235, 511); },
     false},
    {"CONTINUE GAME lettering", Screen::ContinueGame, {338, 165, 420, 173},
     [] { return Offset(HomeA(), -609, -60, -183, 183); }, false},
    {"BACK TO GAME lettering", Screen::BackToGame, {355, 165, 437, 173},
     [] { return Offset(HomeA(), -609, -60, -183, 183); }, false},
};

const Picture& PictureAt(const std::string& what) {
    for (const Picture& p : kPictures)
        if (what == p.what) return p;
    throw std::invalid_argument("no picture " + what);
}

bool Find(const PixelImage& window, const PixelImage& templ, Rect rect, int pct, int tol, Point& at) {
    PixelImage crop;
    CropBitmap(window, rect, crop);
    Point p;
    if (!FindBitmapLoose(crop, templ, p, pct, tol)) return false;
    at = {p.x + rect.left, p.y + rect.top};
    return true;
}

bool WhollyInside(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// A picture cut once from a quiet page is found again on a noisy page of
// another board, wholly inside its search rectangle: the style's sprites do not
// depend on the board and sit where the description looks.
TEST(Art2Pictures, ACutPictureIsFoundAgainInItsSearchRectangle) {
    for (const Picture& p : kPictures) {
        SCOPED_TRACE(p.what);
        const Rect search = p.search();
        const Rect cut = Moved(p.cut, 0, kTop);
        ASSERT_TRUE(WhollyInside(search, cut));
        PixelImage templ;
        CropBitmap(Window(Art2(), p.screen), cut, templ);
        Point at;
        ASSERT_TRUE(Find(Window(Art2(false, 6, 3), p.screen), templ, search, 10, 45, at));
        if (p.exactCentre) {
            EXPECT_EQ(at, Middle(cut));
        }
    }
}

TEST(Art2Pictures, EachTriangleVariantIsFoundOnItsOwnPageOnly) {
    PixelImage triangles[4];
    for (int v = 0; v < 4; ++v)
        CropBitmap(Window(Art2(false, 0, 1, v), Screen::Board), Moved(kTriangleButton, 0, kTop), triangles[v]);
    for (int variant = 0; variant < 4; ++variant) {
        const PixelImage window = Window(Art2(false, 6, 2, variant), Screen::Board);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("variant " + std::to_string(variant) + " picture " + std::to_string(k));
            Point at;
            const bool found = Find(window, triangles[k], {kWinW / 2, kWinH / 2, kWinW - 1, kWinH - 1}, 15, 55, at);
            EXPECT_EQ(found, k == variant);
            if (found) {
                EXPECT_EQ(at, TriangleA());
            }
        }
    }
}

// The shipped pictures are the first style's: on the second style's pages
// not one of them is found where the description searches, with its own
// tolerance, whichever triangle variant shows.
TEST(Art2Pictures, TheFirstStylesPicturesAreNotFound) {
    const struct {
        int id, tolerance, percentage;
        const char* place;  // the second style's picture at that place
    } shipped[] = {
        {988, 45, 15, "home icon"},          {169, 55, 15, "triangle"},
        {168, 55, 15, "triangle"},           {243, 55, 15, "triangle"},
        {242, 55, 15, "triangle"},           {184, 45, 10, "first powerup"},
        {183, 45, 10, "second powerup"},     {229, 55, 10, "end panel's top edge"},
        {181, 55, 10, "board button slice"}, {239, 45, 5, "panel corner"},
        {240, 55, 10, "panel button's top edge"}, {236, 45, 10, "frame corner"},
        {237, 75, 20, "Play Again slice"},   {238, 75, 20, "Play Again slice"},
        {987, 55, 20, "CONTINUE lettering"}, {986, 55, 20, "CONTINUE lettering"},
        {234, 55, 20, "CONTINUE GAME lettering"}, {235, 55, 20, "CONTINUE GAME lettering"},
        {989, 55, 20, "BACK TO GAME lettering"},  {990, 55, 20, "BACK TO GAME lettering"},
    };
    for (const auto& s : shipped) {
        const PixelImage templ = SimDesktop().LoadBitmapA(uint16_t(s.id));
        ASSERT_FALSE(templ.IsEmpty()) << s.id;
        const Picture& place = PictureAt(s.place);
        for (int variant = 0; variant < 4; ++variant) {
            SCOPED_TRACE("bitmap " + std::to_string(s.id) + " on " + place.what + ", triangle " +
                         std::to_string(variant));
            Point at;
            EXPECT_FALSE(Find(Window(Art2(false, 0, 1, variant), place.screen), templ, place.search(), s.percentage,
                              s.tolerance, at))
                << "found at " << at.x << "," << at.y;
        }
    }
}

// ---- the rules where this style draws -------------------------------------------

// A click where the description clicks a cell, glint + (6, 18), reaches that
// cell and no other, with the board at either place.
TEST(Art2Rules, AClickBelowEachGlintReachesItsCell) {
    for (const bool shifted : {false, true}) {
        for (int k = 0; k < kCells; ++k) {
            const int r = k / kColumns, c = k % kColumns;
            SCOPED_TRACE(std::string(shifted ? "shifted" : "usual") + " cell " + std::to_string(r) + "," +
                         std::to_string(c));
            Game g(Art2(shifted, 0, 4));
            const Point gl = GlintCentre(kLattice, r, c, shifted);
            g.Click({gl.x + 6, gl.y + 18});
            ASSERT_FALSE(g.Events().empty());
            const SimEvent& e = g.Events().back();
            if (e.kind == SimEvent::Kind::Pop) {
                EXPECT_NE(std::find(e.cells.begin(), e.cells.end(), Cell{r, c}), e.cells.end());
            } else {
                ASSERT_EQ(e.kind, SimEvent::Kind::Dud);
                EXPECT_EQ(e.cell, (Cell{r, c}));
            }
        }
    }
}

// A powerup dragged from its button onto a balloon of this style's lattice.
TEST(Art2Rules, APowerupDroppedOnABalloonUsesIt) {
    for (const bool shifted : {false, true}) {
        Game g(Art2(shifted));
        g.Drag(kFirstPowerupCentre, BodyCentre(kLattice, 9, 14, shifted));
        const SimEvent& e = g.Events().back();
        ASSERT_EQ(e.kind, SimEvent::Kind::Powerup);
        EXPECT_EQ(e.which, 1);
        EXPECT_EQ(e.cell, (Cell{9, 14}));
    }
}

// ---- at another display scale -------------------------------------------------------

// At 150 % the style's points show what they show at 100 %, at their page
// point times the scale.
TEST(Art2Scaled, At150PercentEveryPointLandsAtItsPagePointTimesTheScale) {
    const Point probes[] = {GlintCentre(kLattice, 0, 0, false),
                            GlintCentre(kLattice, 9, 14, false),
                            Moved(BodyCentre(kLattice, 0, 0, false), 1, 5),
                            Moved(BodyCentre(kLattice, 9, 14, false), 1, 5),
                            Point{kBoardField.left + 2, kBoardField.top + 2},
                            Point{kBoardField.right - 2, kBoardField.bottom - 2},
                            Moved(kTriangleCentre, 2, 0),
                            Moved(Middle(HomeIcon({})), 0, 6)};
    const Canvas page = Page(Art2(false, 0, 5));
    for (const bool stretched : {false, true}) {
        SCOPED_TRACE(stretched ? "stretched" : "sharp");
        SimOptions o = Art2(false, 0, 5);
        o.deviceScale = 150;
        o.stretched = stretched;
        const Game g(o);
        const Canvas view = RenderViewport(g, ScaledLength(kPageWidth, 150), ScaledLength(kPageHeight, 150));
        for (const Point p : probes) {
            const Point at{int((p.x + 0.5) * 1.5), int((p.y + 0.5) * 1.5)};
            EXPECT_LE(Difference(view.Get(at.x, at.y), page.Get(p.x, p.y)), 24) << p.x << "," << p.y;
        }
        EXPECT_TRUE(NearWhite(view, int((probes[0].x + 0.5) * 1.5), int((probes[0].y + 0.5) * 1.5), 60));
    }
}

}  // namespace
}  // namespace zamfor::sim
