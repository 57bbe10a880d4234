// The simulated pages as the reader sees them: every reference picture where
// the reader looks for it and nowhere else, highlights where the cell layout
// expects them, and balloon colours that the colour tests recognise.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "imaging/BitmapSearch.h"
#include "imaging/Blobs.h"
#include "imaging/ImageOps.h"
#include "platform/sim/SimDesktop.h"
#include "sim/Game.h"
#include "sim/PageLayout.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"

namespace zamfor::sim {
namespace {

// The reader works in window coordinates: the page sits below the toolbar.
constexpr int kTop = kToolbarHeight;
constexpr Point Win(Point page) { return {page.x, page.y + kTop}; }
constexpr Rect Around(Point a, int l, int t, int r, int b) { return {a.x + l, a.y + t, a.x + r, a.y + b}; }
constexpr int kWinW = kPageWidth, kWinH = kPageHeight + kTop;

struct Reference {
    int id;
    int tolerance;
    int percentage;
    std::vector<Screen> screens;  // where it shows
    // Where the reader searches, given the window-coordinate anchor of the
    // screen (the home icon's centre for the interstitials).
    Rect (*searchRect)(Point anchor);
    Point (*anchor)();  // the page anchor the search rectangle hangs on
    bool exactCentre;   // the match centre must be the anchor itself
};

Point BoardA() { return Win(kBoardAnchor); }
Point HomeA() { return Win(kHomeIconCentre); }
Point PanelA() { return Win(kPanelAnchor); }
Point PlayAgainA() { return Win(kPlayAgainAnchor); }

const std::vector<Screen> kSiteScreens = {Screen::Board, Screen::BoardEnd, Screen::BoardCleared,
                                          Screen::Panel, Screen::PlayAgain, Screen::HomeOnly};
const std::vector<Screen> kBoardScreens = {Screen::Board, Screen::BoardEnd, Screen::BoardCleared};

Rect BottomLeft(Point) { return {0, kWinH / 2, kWinW / 2, kWinH}; }
Rect BottomRight(Point) { return {kWinW / 2, kWinH / 2, kWinW, kWinH}; }
Rect HomeStrip(Point) { return {kWinW - 60, 70, kWinW, 375}; }

const std::vector<Reference>& References() {
    static const std::vector<Reference> refs = {
        {988, 45, 15, kSiteScreens, HomeStrip, HomeA, true},
        {239, 45, 5, {Screen::Panel}, BottomLeft, PanelA, true},
        {236, 45, 10, {Screen::PlayAgain}, BottomLeft, PlayAgainA, true},
        {169, 55, 15, kBoardScreens, BottomRight, BoardA, true},
        // The other triangle variants show on no page drawn with the first.
        {168, 55, 15, {}, BottomRight, BoardA, true},
        {243, 55, 15, {}, BottomRight, BoardA, true},
        {242, 55, 15, {}, BottomRight, BoardA, true},
        {987, 55, 20, {Screen::Continue}, [](Point a) { return Around(a, -553, 290, -235, 511); }, HomeA, false},
        {986, 55, 20, {Screen::Continue}, [](Point a) { return Around(a, -553, 290, -235, 511); }, HomeA, false},
        {240, 55, 10, {Screen::Panel}, [](Point a) { return Around(a, 125, -55, 196, -23); }, PanelA, false},
        {234, 55, 20, {Screen::ContinueGame}, [](Point a) { return Around(a, -609, -60, -183, 183); }, HomeA, false},
        {235, 55, 20, {Screen::ContinueGame}, [](Point a) { return Around(a, -609, -60, -183, 183); }, HomeA, false},
        {989, 55, 20, {Screen::BackToGame}, [](Point a) { return Around(a, -609, -60, -183, 183); }, HomeA, false},
        {990, 55, 20, {Screen::BackToGame}, [](Point a) { return Around(a, -609, -60, -183, 183); }, HomeA, false},
        {237, 75, 20, {Screen::PlayAgain}, [](Point a) { return Around(a, 183, -4, 323, 34); }, PlayAgainA, false},
        {238, 75, 20, {Screen::PlayAgain}, [](Point a) { return Around(a, 183, -4, 323, 34); }, PlayAgainA, false},
        {181, 55, 10, {Screen::BoardCleared}, [](Point a) { return Around(a, -455, -199, -381, -166); }, BoardA, false},
        {229, 55, 10, {Screen::BoardEnd}, [](Point a) { return Around(a, -486, -195, -371, -163); }, BoardA, false},
        {183, 45, 10, kBoardScreens, [](Point a) { return Around(a, 69, -129, 102, -81); }, BoardA, false},
        {184, 45, 10, kBoardScreens, [](Point a) { return Around(a, 60, -192, 104, -147); }, BoardA, false},
    };
    return refs;
}

PixelImage LoadReference(int id) { return SimDesktop().LoadBitmapA(uint16_t(id)); }

PixelImage Window(Screen s, int noise = 0, int triangle = 0, bool shifted = false, uint64_t seed = 1) {
    SimOptions o;
    o.noise = noise;
    o.triangle = triangle;
    o.shifted = shifted;
    o.seed = seed;
    Game g(o);
    g.ShowScreen(s);
    return ToPixelImage(RenderBrowserWindow(g, Browser::Chrome, kPageWidth, kPageHeight));
}

// Searches as the reader does: crop the rectangle, search, back to window coordinates.
bool Find(const PixelImage& window, const PixelImage& templ, Rect rect, int pct, int tol, Point& at) {
    PixelImage crop;
    CropBitmap(window, rect, crop);
    Point p;
    if (!FindBitmapLoose(crop, templ, p, pct, tol)) return false;
    at = {p.x + rect.left, p.y + rect.top};
    return true;
}

bool Shows(const Reference& r, Screen s) {
    for (Screen x : r.screens)
        if (x == s) return true;
    return false;
}

class ReferenceOnScreens : public ::testing::TestWithParam<int> {};

TEST_P(ReferenceOnScreens, FoundWhereTheReaderLooksAndNowhereElse) {
    for (const int noise : {0, 6}) {
        const PixelImage window = Window(Screen(GetParam()), noise);
        const Screen s = Screen(GetParam());
        for (const Reference& r : References()) {
            SCOPED_TRACE("bitmap " + std::to_string(r.id) + " on " + ScreenName(s) + " noise " + std::to_string(noise));
            const PixelImage templ = LoadReference(r.id);
            ASSERT_FALSE(templ.IsEmpty());
            Point at;
            if (Shows(r, s)) {
                const Rect rect = r.searchRect(r.anchor());
                ASSERT_TRUE(Find(window, templ, rect, r.percentage, r.tolerance, at));
                // Wholly inside the rectangle: the match's corners.
                EXPECT_GE(at.x - templ.Width() / 2, rect.left);
                EXPECT_LE(at.x - templ.Width() / 2 + templ.Width() - 1, rect.right);
                if (r.exactCentre) {
                    EXPECT_EQ(at, r.anchor());
                }
            } else {
                EXPECT_FALSE(Find(window, templ, {0, 0, kWinW - 1, kWinH - 1}, r.percentage, r.tolerance, at))
                    << "found at " << at.x << "," << at.y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllScreens, ReferenceOnScreens, ::testing::Range(0, int(std::size(kAllScreens))),
                         [](const auto& info) {
                             std::string n = ScreenName(Screen(info.param));
                             for (char& c : n) if (c == '-') c = '_';
                             return n;
                         });

TEST(TriangleVariants, EachFoundExactlyOnItsOwnVariant) {
    const int ids[4] = {169, 168, 243, 242};
    for (int variant = 0; variant < 4; ++variant) {
        const PixelImage window = Window(Screen::Board, 6, variant);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("variant " + std::to_string(variant) + " bitmap " + std::to_string(ids[k]));
            Point at;
            const bool found = Find(window, LoadReference(ids[k]), BottomRight({}), 15, 55, at);
            EXPECT_EQ(found, k == variant);
            if (found) {
                EXPECT_EQ(at, BoardA());
            }
        }
    }
}

TEST(Powerups, UsedButtonsAreNoLongerFound) {
    Game g;
    g.SetPowerups(false, false);
    const PixelImage window = ToPixelImage(RenderBrowserWindow(g, Browser::Chrome, kPageWidth, kPageHeight));
    Point at;
    EXPECT_FALSE(Find(window, LoadReference(184), {0, 0, kWinW - 1, kWinH - 1}, 10, 45, at)) << at.x << "," << at.y;
    EXPECT_FALSE(Find(window, LoadReference(183), {0, 0, kWinW - 1, kWinH - 1}, 10, 45, at)) << at.x << "," << at.y;
}

// The button rectangles the reader clicks in: every corner presses the button.
TEST(Buttons, EveryCornerOfTheClickRectanglePressesTheButton) {
    struct Case {
        Screen screen;
        int id;
        const char* button;
        Rect (*clickRect)(Point matchCentre);
    };
    const Case cases[] = {
        {Screen::Continue, 987, "continue", [](Point c) { return Around(c, -70, -15, 70, 15); }},
        {Screen::Continue, 986, "continue", [](Point c) { return Around(c, -70, -15, 70, 15); }},
        {Screen::ContinueGame, 234, "continue-game", [](Point c) { return Around(c, -90, -15, 50, 15); }},
        {Screen::ContinueGame, 235, "continue-game", [](Point c) { return Around(c, -90, -15, 50, 15); }},
        {Screen::BackToGame, 989, "back-to-game", [](Point c) { return Around(c, -70, -15, 70, 15); }},
        {Screen::BackToGame, 990, "back-to-game", [](Point c) { return Around(c, -70, -15, 70, 15); }},
        {Screen::Panel, 240, "panel", nullptr},
        {Screen::PlayAgain, 237, "play-again", nullptr},
        {Screen::BoardCleared, 181, "board-button", nullptr},
        {Screen::BoardEnd, 229, "end-panel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id));
        const Reference* ref = nullptr;
        for (const Reference& r : References())
            if (r.id == c.id) ref = &r;
        ASSERT_NE(ref, nullptr);
        Rect rect = ref->searchRect(ref->anchor());
        if (c.clickRect) {
            Point at;
            ASSERT_TRUE(Find(Window(c.screen), LoadReference(c.id), rect, ref->percentage, ref->tolerance, at));
            rect = c.clickRect(at);
        }
        for (Point corner : {Point{rect.left, rect.top}, Point{rect.right, rect.top}, Point{rect.left, rect.bottom},
                             Point{rect.right, rect.bottom}}) {
            Game g;
            g.ShowScreen(c.screen);
            g.Click({corner.x, corner.y - kTop});
            ASSERT_FALSE(g.Events().empty());
            const SimEvent* pressed = nullptr;
            for (const SimEvent& e : g.Events())
                if (e.kind == SimEvent::Kind::Button) pressed = &e;
            ASSERT_NE(pressed, nullptr) << "corner " << corner.x << "," << corner.y;
            EXPECT_EQ(pressed->name, c.button);
        }
    }
}

// ---- the grid -------------------------------------------------------------

Rect BoardAreaWin() { return Around(BoardA(), -470, -527, 70, -70); }

std::vector<Rect> Highlights(const PixelImage& window, Rect area, int tolerance) {
    PixelImage crop, white;
    CropBitmap(window, area, crop);
    IsolateColour(crop, Rgb(255, 255, 255), 0, white, tolerance);
    std::vector<Rect> blobs;
    FindColourBlobs(white, Rgb(255, 255, 255), 4, 4, 11, 11, blobs, 150, false);
    return blobs;
}

// Which layout square (primary or shifted) holds a point of the board area.
int SquareAt(Point p, bool shifted) {
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const Rect q = DefaultCellRect(r, c);
            const int cx = q.left + q.Width() / 2 - (shifted ? kShiftPixels : 0), cy = q.top + q.Height() / 2;
            if (p.x >= cx - 5 && p.x <= cx + 5 && p.y >= cy - 5 && p.y <= cy + 5) return r * kColumns + c;
        }
    return -1;
}

TEST(Highlights, OneSpotOfTheRightSizeInEveryBalloonsLayoutSquare) {
    for (const bool shifted : {false, true}) {
        for (const int noise : {0, 6}) {
            SCOPED_TRACE(std::string(shifted ? "shifted" : "usual") + " noise " + std::to_string(noise));
            const PixelImage window = Window(Screen::Board, noise, 0, shifted);
            const std::vector<Rect> blobs = Highlights(window, BoardAreaWin(), 60);
            // Shifted, the first column's spots sit on the board area's left
            // edge, and spots touching the edge are never reported.
            ASSERT_EQ(blobs.size(), size_t(shifted ? kCells - kRows : kCells));
            std::vector<int> hits(kCells, 0);
            for (const Rect& b : blobs) {
                EXPECT_GE(b.Width(), 5);
                EXPECT_LE(b.Width(), 12);
                const Point centre{b.left + b.Width() / 2, b.top + b.Height() / 2};
                EXPECT_EQ(SquareAt(centre, !shifted), -1);
                const int k = SquareAt(centre, shifted);
                ASSERT_GE(k, 0);
                ++hits[k];
            }
            for (int k = 0; k < kCells; ++k) EXPECT_EQ(hits[k], shifted && k % kColumns == 0 ? 0 : 1) << "cell " << k;
            // The small probe near the top of the board sees some too, at both tolerances.
            const Rect probe = Around(BoardA(), -254, -524, -181, -450);
            EXPECT_FALSE(Highlights(window, probe, 60).empty());
            EXPECT_FALSE(Highlights(window, probe, 90).empty());
        }
    }
}

// Over the end panel and the board button nothing looks like a highlight
// except the spots of the balloons still showing.
TEST(Highlights, OnlyBalloonsMakeSpotsOnTheEndScreens) {
    for (const Screen s : {Screen::BoardEnd, Screen::BoardCleared}) {
        Game g;
        g.ShowScreen(s);
        const PixelImage window = ToPixelImage(RenderBrowserWindow(g, Browser::Chrome, kPageWidth, kPageHeight));
        const std::vector<Rect> blobs = Highlights(window, BoardAreaWin(), 60);
        for (const Rect& b : blobs) {
            const int k = SquareAt({b.left + b.Width() / 2, b.top + b.Height() / 2}, false);
            ASSERT_GE(k, 0) << ScreenName(s);
            EXPECT_NE(g.CurrentBoard().At(k / kColumns, k % kColumns), 0) << ScreenName(s);
        }
        if (s == Screen::BoardCleared) EXPECT_TRUE(blobs.empty());
        else EXPECT_FALSE(blobs.empty());
    }
}

// The colour tests in the reader's order: (colour, tolerance, code).
int Classify(const PixelImage& window, Rect square, int row, int col) {
    struct Test {
        ColorRef colour;
        int tolerance;
        int code;
    };
    const Test tests[] = {{0x001D35B1, 25, 2}, {0x00081CA2, 20, 2}, {0x0001A619, 35, 3}, {0x00C32B9C, 45, 5},
                          {0x00BD2121, 30, 1}, {0x00C54E1D, 10, 1}, {0x00BE472B, 8, 1},  {0x0025B0C3, 40, 4}};
    PixelImage crop;
    CropBitmap(window, square, crop);
    for (int i = 0; i < 8; ++i) {
        if (i == 5 && col == 14) continue;
        const int need = (i == 2 && col == 14 && (row == 7 || row == 8)) ? 3 : 1;
        if (CountColourPixels(crop, tests[i].colour, tests[i].tolerance) >= need) return tests[i].code;
    }
    return row == 0 ? 6 : 0;
}

TEST(Colours, EverySampleSquareClassifiesToItsTrueColour) {
    for (const Screen s : {Screen::Board, Screen::BoardEnd}) {
        for (const bool shifted : {false, true}) {
            for (const int noise : {0, 6}) {
                for (const uint64_t seed : {1u, 2u, 3u}) {
                    SimOptions o;
                    o.noise = noise;
                    o.shifted = shifted;
                    o.seed = seed;
                    Game g(o);
                    g.ShowScreen(s);
                    const PixelImage window =
                        ToPixelImage(RenderBrowserWindow(g, Browser::Chrome, kPageWidth, kPageHeight));
                    for (int r = 0; r < kRows; ++r)
                        for (int c = 0; c < kColumns; ++c) {
                            const Point p = Win(SamplePoint(r, c, shifted));
                            // The end panel hides the cells the reader empties anyway.
                            if (s == Screen::BoardEnd && PointInRect(Around(BoardA(), -519, -236, -177, -108), p))
                                continue;
                            const int truth = g.CurrentBoard().At(r, c);
                            const int expected = truth == 0 && r == 0 ? 6 : truth;
                            EXPECT_EQ(Classify(window, {p.x - 7, p.y - 7, p.x + 7, p.y + 7}, r, c), expected)
                                << ScreenName(s) << " seed " << seed << " noise " << noise
                                << (shifted ? " shifted" : "") << " cell " << r << "," << c;
                        }
                }
            }
        }
    }
}

TEST(Geometry, TriangleAnchorPutsTheBoardAreaWhereTheReaderExpectsIt) {
    EXPECT_EQ(BoardArea(), (Rect{130, 33, 670, 490}));
    EXPECT_EQ(SamplePoint(0, 0, false), (Point{130 + 18 + 6, 33 + 18 + 18}));
    EXPECT_EQ(SamplePoint(0, 0, true).x, SamplePoint(0, 0, false).x - 17);
}

TEST(Zoom, PageIsScaledFromTheTopLeftAndCtrl0RestoresIt) {
    SimOptions o;
    o.zoom = 125;
    Game g(o);
    const Canvas zoomed = RenderViewport(g, kPageWidth, kPageHeight);
    const Canvas page = RenderPage(g);
    EXPECT_EQ(zoomed.Get(500, 400), page.Get(400, 320));
    EXPECT_EQ(g.ViewportToPage({500, 400}), (Point{400, 320}));
    g.ResetZoom();
    EXPECT_EQ(g.Zoom(), 100);
    EXPECT_TRUE(RenderViewport(g, kPageWidth, kPageHeight).Pixels() == page.Pixels());
}

}  // namespace
}  // namespace zamfor::sim
