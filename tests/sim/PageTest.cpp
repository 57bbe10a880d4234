// The simulated pages checked against their description: where each
// reference picture may be found and with which tolerance, where the site puts
// its navigation column at any page size, how the balloons carry their glint
// and their colours.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "platform/sim/SimDesktop.h"
#include "sim/Assets.h"
#include "sim/Game.h"
#include "sim/PageLayout.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"
#include "WhiteSpots.h"
#include "BuildPaths.h"

namespace zamfor::sim {
namespace {

// The window: Chrome's toolbar above a page area of the game's size.
const int kTop = ToolbarHeight(Browser::Chrome);
Point Win(Point page) { return {page.x, page.y + kTop}; }
constexpr Rect Offset(Point a, int l, int t, int r, int b) { return {a.x + l, a.y + t, a.x + r, a.y + b}; }
const int kWinW = kPageWidth, kWinH = kPageHeight + kTop;

// The description of each reference picture: where it shows, the rectangle
// it must be found in (from the anchor of its screen), its tolerance and its
// share of failing pixels.
struct Reference {
    int id;
    int tolerance;
    int percentage;
    std::vector<Screen> screens;
    Rect (*searchRect)(Point anchor);
    Point (*anchor)();
    bool exactCentre;  // the match centre is the anchor itself
};

Point TriangleA() { return Win(kTriangleCentre); }
Point HomeA() { return Win(Middle(HomeIcon({}))); }
Point PanelA() { return Win(kPanelCorner); }
Point FrameA() { return Win(kFrameBolt); }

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
        {236, 45, 10, {Screen::PlayAgain}, BottomLeft, FrameA, true},
        {169, 55, 15, kBoardScreens, BottomRight, TriangleA, true},
        // The other triangle variants show on no page drawn with the first.
        {168, 55, 15, {}, BottomRight, TriangleA, true},
        {243, 55, 15, {}, BottomRight, TriangleA, true},
        {242, 55, 15, {}, BottomRight, TriangleA, true},
        {987, 55, 20, {Screen::Continue}, [](Point a) { return Offset(a, -553, 290, -235, 511); }, HomeA, false},
        {986, 55, 20, {Screen::Continue}, [](Point a) { return Offset(a, -553, 290, -235, 511); }, HomeA, false},
        {240, 55, 10, {Screen::Panel}, [](Point a) { return Offset(a, 125, -55, 196, -23); }, PanelA, false},
        {234, 55, 20, {Screen::ContinueGame}, [](Point a) { return Offset(a, -609, -60, -183, 183); }, HomeA, false},
        {235, 55, 20, {Screen::ContinueGame}, [](Point a) { return Offset(a, -609, -60, -183, 183); }, HomeA, false},
        {989, 55, 20, {Screen::BackToGame}, [](Point a) { return Offset(a, -609, -60, -183, 183); }, HomeA, false},
        {990, 55, 20, {Screen::BackToGame}, [](Point a) { return Offset(a, -609, -60, -183, 183); }, HomeA, false},
        {237, 75, 20, {Screen::PlayAgain}, [](Point a) { return Offset(a, 183, -4, 323, 34); }, FrameA, false},
        {238, 75, 20, {Screen::PlayAgain}, [](Point a) { return Offset(a, 183, -4, 323, 34); }, FrameA, false},
        {181, 55, 10, {Screen::BoardCleared}, [](Point a) { return Offset(a, -455, -199, -381, -166); }, TriangleA,
         false},
        {229, 55, 10, {Screen::BoardEnd}, [](Point a) { return Offset(a, -486, -195, -371, -163); }, TriangleA, false},
        {183, 45, 10, kBoardScreens, [](Point a) { return Offset(a, 69, -129, 102, -81); }, TriangleA, false},
        {184, 45, 10, kBoardScreens, [](Point a) { return Offset(a, 60, -192, 104, -147); }, TriangleA, false},
    };
    return refs;
}

const Reference& ReferenceFor(int id) {
    for (const Reference& r : References())
        if (r.id == id) return r;
    throw std::invalid_argument("no reference " + std::to_string(id));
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

// Searches a rectangle of the window, the result in window coordinates.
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

// ---- geometry -----------------------------------------------------------------

TEST(Geometry, TheWorkedExampleOfTheTriangleAnchor) {
    // With the triangle's centre at (600, 560) the board area is
    // (130, 33, 670, 490) and the first powerup button is at (682, 391).
    const PageSize page{};
    EXPECT_EQ(StageToPage(page, kTriangleCentre), (Point{600, 560}));
    const Rect field{StageToPage(page, {kBoardField.left, kBoardField.top}).x,
                     StageToPage(page, {kBoardField.left, kBoardField.top}).y,
                     StageToPage(page, {kBoardField.right, kBoardField.bottom}).x,
                     StageToPage(page, {kBoardField.right, kBoardField.bottom}).y};
    EXPECT_EQ(field, (Rect{130, 33, 670, 490}));
    EXPECT_EQ(StageToPage(page, kFirstPowerupCentre), (Point{682, 391}));
    // The board drawn 17 pixels to the left moves every balloon with it.
    EXPECT_EQ(GlintCentre(0, 0, true).x, GlintCentre(0, 0, false).x - 17);
    EXPECT_EQ(BodyCentre(9, 14, true).x, BodyCentre(9, 14, false).x - 17);
    // The drawn triangle button is the 19 x 19 square around that centre.
    EXPECT_EQ(Middle(kTriangleButton), kTriangleCentre);
    EXPECT_EQ(kTriangleButton.Width(), 19);
}

TEST(Geometry, GlintsSitInTheMiddleOfTheLayoutFilesRectangles) {
    std::ifstream in(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt");
    ASSERT_TRUE(in);
    std::vector<Rect> rects;
    std::string line;
    while (std::getline(in, line)) {
        for (char& c : line)
            if (c == '{' || c == '}' || c == ',') c = ' ';
        std::istringstream words(line);
        Rect r;
        while (words >> r.left >> r.top >> r.right >> r.bottom) rects.push_back(r);
    }
    ASSERT_EQ(rects.size(), size_t(kCells));
    for (int k = 0; k < kCells; ++k) {
        const Rect r = rects[size_t(k)];
        const Point glint = GlintCentre(k / kColumns, k % kColumns, false);
        EXPECT_EQ(r.Width(), 32);
        EXPECT_EQ((r.left + r.right + 1) / 2, glint.x - kBoardField.left) << "cell " << k;
        EXPECT_EQ((r.top + r.bottom + 1) / 2, glint.y - kBoardField.top) << "cell " << k;
    }
}

// The navigation column hugs the page's right edge: at any page size the home
// icon lies in the strip 60 pixels wide along the window's right edge, 70 to
// 375 pixels below its top, and is found there.
TEST(Geometry, TheHomeIconStaysInItsStripAtAnyPageSize) {
    const PixelImage icon = LoadReference(988);
    const Reference& ref = ReferenceFor(988);
    for (const PageSize size : {PageSize{848, 600}, PageSize{868, 600}, PageSize{900, 650}, PageSize{1280, 900},
                                PageSize{1904, 950}}) {
        for (const Browser b : {Browser::Chrome, Browser::Firefox, Browser::InternetExplorer}) {
            SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) + " " + BrowserName(b));
            Game g;
            g.SetViewport(size.width, size.height);
            const PixelImage window = ToPixelImage(RenderBrowserWindow(g, b, size.width, size.height));
            const int w = window.Width(), top = ToolbarHeight(b);
            const Rect strip{w - 60, 70, w, 375};
            const Rect home = Moved(HomeIcon(size), 0, top);
            EXPECT_TRUE(Contains(strip, {home.left, home.top}) && Contains(strip, {home.right, home.bottom}));
            Point at;
            ASSERT_TRUE(Find(window, icon, {strip.left, strip.top, w - 1, strip.bottom}, ref.percentage,
                             ref.tolerance, at));
            EXPECT_EQ(at, Middle(home));
        }
    }
}

// The game is centred in the page: resizing the page area moves it, and
// only at 848 x 600 is the triangle where the description puts it.
TEST(Geometry, TheGameMovesWhenThePageAreaIsResized) {
    const PixelImage triangle = LoadReference(169);
    const Reference& ref = ReferenceFor(169);
    struct Case {
        PageSize size;
        Point expected;  // window coordinates
    } cases[] = {{{848, 600}, {600, 560 + kTop}}, {{900, 600}, {626, 560 + kTop}}, {{848, 650}, {600, 585 + kTop}},
                 {{1000, 700}, {676, 610 + kTop}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width) + "x" + std::to_string(c.size.height));
        Game g;
        g.SetViewport(c.size.width, c.size.height);
        const PixelImage window = ToPixelImage(RenderBrowserWindow(g, Browser::Chrome, c.size.width, c.size.height));
        const int w = window.Width(), h = window.Height();
        Point at;
        ASSERT_TRUE(Find(window, triangle, {w / 2, h / 2, w - 1, h - 1}, ref.percentage, ref.tolerance, at));
        EXPECT_EQ(at, c.expected);
        // A click where the game now shows a balloon reaches that balloon.
        const Point body = StageToPage(g.Layout(), BodyCentre(0, 0, false));
        EXPECT_EQ(g.ViewportToStage(body), BodyCentre(0, 0, false));
    }
}

// ---- the reference pictures ------------------------------------------------------

class ReferenceOnScreens : public ::testing::TestWithParam<int> {};

TEST_P(ReferenceOnScreens, FoundWhereTheDescriptionSaysAndNowhereElse) {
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
                EXPECT_GE(at.y - templ.Height() / 2, rect.top);
                EXPECT_LE(at.y - templ.Height() / 2 + templ.Height() - 1, rect.bottom);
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

// The live page is not the old capture: each picture is found with its own
// tolerance and share, but not when no pixel may fail, nor when every pixel
// must match exactly; with the cursor over a button too.
TEST(References, NeedTheirToleranceAndTheirShareOfFailingPixels) {
    for (const ReferenceCut& cut : kReferenceCuts) {
        for (const bool hover : {false, true}) {
            SCOPED_TRACE("bitmap " + std::to_string(cut.id) + (hover ? " hovered" : ""));
            const Reference& ref = ReferenceFor(cut.id);
            EXPECT_EQ(cut.tolerance, ref.tolerance);
            EXPECT_EQ(cut.percentage, ref.percentage);
            SimOptions o;
            o.triangle = std::max(cut.triangle, 0);
            Game g(o);
            g.ShowScreen(cut.screen);
            if (hover) g.MouseMove(Middle(cut.rect));
            const PixelImage window = ToPixelImage(RenderBrowserWindow(g, Browser::Chrome, kPageWidth, kPageHeight));
            const PixelImage templ = LoadReference(cut.id);
            const Rect rect = ref.searchRect(ref.anchor());
            const Point expected = Win(Middle(cut.rect));
            Point at;
            ASSERT_TRUE(Find(window, templ, rect, ref.percentage, ref.tolerance, at));
            // The search takes the first place that passes: anchors are
            // found on their centre; an edge or a slice of a button may pass
            // further up or left along the button, which is all a marker needs.
            if (ref.exactCentre) {
                EXPECT_EQ(at, expected);
            }
            EXPECT_FALSE(Find(window, templ, rect, 0, ref.tolerance, at)) << "found with no failing pixel";
            EXPECT_FALSE(Find(window, templ, rect, ref.percentage, 0, at)) << "found with tolerance 0";

            const ReferenceFit fit = FitReference(ToCanvas(window), ToCanvas(templ), Win({cut.rect.left, cut.rect.top}),
                                                  ref.tolerance, ref.percentage);
            EXPECT_GT(fit.failing, 0);
            EXPECT_LT(fit.FailingShare(), ref.percentage);
            EXPECT_GT(fit.DifferingShare(), ref.percentage);
        }
    }
}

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
                EXPECT_EQ(at, TriangleA());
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

// The button rectangles the description clicks in: every corner presses the button.
TEST(Buttons, EveryCornerOfTheClickRectanglePressesTheButton) {
    struct Case {
        Screen screen;
        int id;
        const char* button;
        Rect (*clickRect)(Point matchCentre);
    };
    const Case cases[] = {
        {Screen::Continue, 987, "continue", [](Point c) { return Offset(c, -70, -15, 70, 15); }},
        {Screen::Continue, 986, "continue", [](Point c) { return Offset(c, -70, -15, 70, 15); }},
        {Screen::ContinueGame, 234, "continue-game", [](Point c) { return Offset(c, -90, -15, 50, 15); }},
        {Screen::ContinueGame, 235, "continue-game", [](Point c) { return Offset(c, -90, -15, 50, 15); }},
        {Screen::BackToGame, 989, "back-to-game", [](Point c) { return Offset(c, -70, -15, 70, 15); }},
        {Screen::BackToGame, 990, "back-to-game", [](Point c) { return Offset(c, -70, -15, 70, 15); }},
        {Screen::Panel, 240, "panel", nullptr},
        {Screen::PlayAgain, 237, "play-again", nullptr},
        {Screen::BoardCleared, 181, "board-button", nullptr},
        {Screen::BoardEnd, 229, "end-panel", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id));
        const Reference& ref = ReferenceFor(c.id);
        Rect rect = ref.searchRect(ref.anchor());
        if (c.clickRect) {
            Point at;
            ASSERT_TRUE(Find(Window(c.screen), LoadReference(c.id), rect, ref.percentage, ref.tolerance, at));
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

// ---- the balloons ---------------------------------------------------------------

// Every balloon carries one small white glint, 5 to 12 pixels wide and tall,
// in the middle of its layout rectangle; nothing else on the field is as white.
TEST(Balloons, OneGlintOfTheRightSizeOnEachAndNoOtherWhiteSpots) {
    for (const bool shifted : {false, true}) {
        for (const int tolerance : {60, 90}) {
            SCOPED_TRACE(std::string(shifted ? "shifted" : "usual") + " within " + std::to_string(tolerance));
            SimOptions o;
            o.shifted = shifted;
            Game g(o);
            const Canvas page = RenderViewport(g, kPageWidth, kPageHeight);
            std::vector<uint8_t> seen(size_t(page.Width()) * page.Height(), 0);
            int spots = 0;
            for (int y = kBoardField.top; y <= kBoardField.bottom; ++y)
                for (int x = kBoardField.left - kShiftPixels; x <= kBoardField.right; ++x) {
                    if (!NearWhite(page, x, y, tolerance) || seen[size_t(y) * page.Width() + x]) continue;
                    const Rect spot = SpotAt(page, x, y, tolerance, seen);
                    ++spots;
                    EXPECT_GE(spot.Width(), 5);
                    EXPECT_LE(spot.Width(), 12);
                    EXPECT_GE(spot.Height(), 5);
                    EXPECT_LE(spot.Height(), 12);
                    const Point middle{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
                    const int row = (middle.y - kFirstBodyY - kGlintFromBody.y + kCellPitchY / 2) / kCellPitchY;
                    const int col = (middle.x - GlintCentre(0, 0, shifted).x + kCellPitchX / 2) / kCellPitchX;
                    const Point glint = GlintCentre(row, col, shifted);
                    EXPECT_LE(std::abs(middle.x - glint.x), 1) << middle.x << "," << middle.y;
                    EXPECT_LE(std::abs(middle.y - glint.y), 1) << middle.x << "," << middle.y;
                }
            EXPECT_EQ(spots, kCells);
        }
    }
}

// Over the end panel and the board button nothing is a white spot of a
// glint's size except the glints of the balloons still showing.
TEST(Balloons, OnlyBalloonsMakeWhiteSpotsOnTheEndScreens) {
    for (const Screen screen : {Screen::BoardEnd, Screen::BoardCleared}) {
        SCOPED_TRACE(ScreenName(screen));
        Game g;
        g.ShowScreen(screen);
        const Canvas page = RenderViewport(g, kPageWidth, kPageHeight);
        std::vector<uint8_t> seen(size_t(page.Width()) * page.Height(), 0);
        int spots = 0;
        for (int y = kBoardField.top; y <= kBoardField.bottom; ++y)
            for (int x = kBoardField.left; x <= kBoardField.right; ++x) {
                if (!NearWhite(page, x, y, 60) || seen[size_t(y) * page.Width() + x]) continue;
                const Rect spot = SpotAt(page, x, y, 60, seen);
                if (spot.Width() < 5 || spot.Width() > 12 || spot.Height() < 5 || spot.Height() > 12) continue;
                const Point middle{(spot.left + spot.right) / 2, (spot.top + spot.bottom) / 2};
                const int row = (middle.y - kFirstBodyY - kGlintFromBody.y + kCellPitchY / 2) / kCellPitchY;
                const int col = (middle.x - GlintCentre(0, 0, false).x + kCellPitchX / 2) / kCellPitchX;
                ++spots;
                ASSERT_TRUE(row >= 0 && row < kRows && col >= 0 && col < kColumns) << middle.x << "," << middle.y;
                EXPECT_NE(g.CurrentBoard().At(row, col), 0) << middle.x << "," << middle.y;
                EXPECT_LE(std::abs(middle.x - GlintCentre(row, col, false).x), 1);
            }
        if (screen == Screen::BoardCleared) {
            EXPECT_EQ(spots, 0);
        } else {
            EXPECT_GT(spots, 0);
        }
    }
}

// The colours the description names, with their tolerances.
struct Named {
    int colour;  // the balloon colour it stands for
    Pixel c;
    int tolerance;
};
constexpr Named kRed1{2, {177, 53, 29}, 25}, kRed2{2, {162, 28, 8}, 20}, kGreen{3, {25, 166, 1}, 35},
    kPurple{5, {156, 43, 195}, 45}, kBlue5{1, {33, 33, 189}, 30}, kBlue6{1, {29, 78, 197}, 10},
    kBlue7{1, {43, 71, 190}, 8}, kYellow{4, {195, 176, 37}, 40};
constexpr Named kAllNamed[] = {kRed1, kRed2, kGreen, kPurple, kBlue5, kBlue6, kBlue7, kYellow};

// The square where the description samples a cell: 15 x 15 around the
// layout rectangle's middle moved (6, 18).
Rect SampleSquare(int row, int col, bool shifted) {
    const Point g = GlintCentre(row, col, shifted);
    return Around({g.x + 6, g.y + 18}, 7);
}

int CountNamed(const Canvas& page, Rect square, const Named& n) {
    int count = 0;
    for (int y = square.top; y <= square.bottom; ++y)
        for (int x = square.left; x <= square.right; ++x) {
            const Pixel p = page.Get(x, y);
            count += std::abs(p.r - n.c.r) <= n.tolerance && std::abs(p.g - n.c.g) <= n.tolerance &&
                     std::abs(p.b - n.c.b) <= n.tolerance;
        }
    return count;
}

// Each balloon shows at least one of its colour's named colours on a few
// pixels of its sample square, never on most of it, and no other colour's
// named colour, except the tray's green lights beside column 14.
TEST(Balloons, EachShowsItsNamedColourOnAFewPixelsOnly) {
    for (const bool shifted : {false, true}) {
        for (const int noise : {0, 6}) {
            for (const uint64_t seed : {1u, 2u, 3u}) {
                SimOptions o;
                o.noise = noise;
                o.shifted = shifted;
                o.seed = seed;
                Game g(o);
                const Canvas page = RenderViewport(g, kPageWidth, kPageHeight);
                for (int r = 0; r < kRows; ++r)
                    for (int c = 0; c < kColumns; ++c) {
                        SCOPED_TRACE("seed " + std::to_string(seed) + " noise " + std::to_string(noise) +
                                     (shifted ? " shifted" : "") + " cell " + std::to_string(r) + "," +
                                     std::to_string(c));
                        const int colour = g.CurrentBoard().At(r, c);
                        const Rect square = SampleSquare(r, c, shifted);
                        int own = 0;
                        for (const Named& n : kAllNamed) {
                            const int count = CountNamed(page, square, n);
                            EXPECT_LE(count, 225 / 3);
                            if (n.colour == colour) {
                                own = std::max(own, count);
                            } else if (n.colour != 3 || shifted || c != 14) {
                                EXPECT_EQ(count, 0) << "colour " << n.colour;
                            }
                        }
                        EXPECT_GE(own, colour == 3 ? 3 : 1);
                    }
            }
        }
    }
}

// Some reds show only the darker red, some blues only the narrow blues, so
// those colours decide cells of their own.
TEST(Balloons, SomeRedsAndBluesShowOnlyTheNarrowerNamedColours) {
    int onlyRed2 = 0, blue6And7 = 0, onlyBlue7 = 0;
    for (const uint64_t seed : {1u, 2u, 3u}) {
        SimOptions o;
        o.seed = seed;
        Game g(o);
        const Canvas page = RenderViewport(g, kPageWidth, kPageHeight);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const Rect s = SampleSquare(r, c, false);
                const int colour = g.CurrentBoard().At(r, c);
                if (colour == 2 && CountNamed(page, s, kRed1) == 0) {
                    EXPECT_GT(CountNamed(page, s, kRed2), 0);
                    ++onlyRed2;
                }
                if (colour == 1 && CountNamed(page, s, kBlue5) == 0) {
                    EXPECT_GT(CountNamed(page, s, kBlue7), 0) << "every blue shows the last blue";
                    if (CountNamed(page, s, kBlue6) > 0) ++blue6And7;
                    else ++onlyBlue7;
                }
            }
    }
    EXPECT_GT(onlyRed2, 10);
    EXPECT_GT(blue6And7, 10);
    EXPECT_GT(onlyBlue7, 10);
}

// The tray's charge lights drop exactly two green pixels into the sample
// squares of column 14 in rows 7 and 8, and none elsewhere.
TEST(Balloons, TheTrayDropsTwoGreenPixelsBesideRows7And8) {
    Game g;
    Board b;
    for (int r = 0; r < kRows; ++r) b.Set(r, 0, 1 + r % 2);  // column 14 stays empty
    g.SetBoard(b);
    const Canvas empty = RenderViewport(g, kPageWidth, kPageHeight);
    for (int r = 0; r < kRows; ++r)
        EXPECT_EQ(CountNamed(empty, SampleSquare(r, 14, false), kGreen), r == 7 || r == 8 ? 2 : 0) << "row " << r;
    // Over a non-green balloon in those cells the two lights still show.
    for (int r = 0; r < kRows; ++r) b.Set(r, 14, 4);
    g.SetBoard(b);
    const Canvas yellow = RenderViewport(g, kPageWidth, kPageHeight);
    EXPECT_EQ(CountNamed(yellow, SampleSquare(7, 14, false), kGreen), 2);
    EXPECT_EQ(CountNamed(yellow, SampleSquare(8, 14, false), kGreen), 2);
}

// Device pixel (500, 400) at 125 % shows page pixel (400, 320): stretched,
// it samples that pixel exactly; drawn sharp, it shows the balloon's smooth
// shading a step of rounding away at most.
int AllowedStep(bool stretched) { return stretched ? 0 : 1; }

bool Near(Pixel a, Pixel b, int step) {
    return std::abs(a.r - b.r) <= step && std::abs(a.g - b.g) <= step && std::abs(a.b - b.b) <= step;
}

TEST(Zoom, PageIsScaledFromTheTopLeftAndCtrl0RestoresIt) {
    for (const bool stretched : {false, true}) {
        SCOPED_TRACE(stretched ? "stretched" : "sharp");
        SimOptions o;
        o.zoom = 125;
        o.stretched = stretched;
        Game g(o);
        const Canvas zoomed = RenderViewport(g, kPageWidth, kPageHeight);
        const Canvas page = RenderPage(g);
        EXPECT_TRUE(Near(zoomed.Get(500, 400), page.Get(400, 320), AllowedStep(stretched)));
        EXPECT_EQ(g.ViewportToPage({500, 400}), (Point{400, 320}));
        g.ResetZoom();
        EXPECT_EQ(g.Zoom(), 100);
        EXPECT_TRUE(RenderViewport(g, kPageWidth, kPageHeight).Pixels() == page.Pixels());
    }
}

// A display scale is not the browser's zoom: Ctrl+0 leaves it, and the page
// stays drawn larger, clicks still reaching what is drawn under them.
TEST(Zoom, TheDisplayScaleOutlastsCtrl0) {
    for (const bool stretched : {false, true}) {
        SCOPED_TRACE(stretched ? "stretched" : "sharp");
        SimOptions o;
        o.deviceScale = 125;
        o.zoom = 110;
        o.stretched = stretched;
        Game g(o);
        g.ResetZoom();
        EXPECT_DOUBLE_EQ(g.PixelScale(), 1.25);
        g.SetViewport(1060, 750);
        EXPECT_EQ(g.Layout(), (PageSize{848, 600}));
        const Point body = BodyCentre(3, 5, false);
        EXPECT_EQ(g.ViewportToStage({(body.x * 5 + 3) / 4, (body.y * 5 + 3) / 4}), body);
        const Canvas view = RenderViewport(g, 1060, 750);
        const Canvas page = RenderPage(g);
        EXPECT_TRUE(Near(view.Get(500, 400), page.Get(400, 320), AllowedStep(stretched)));
    }
}

// The colour pipeline is systematic: every pixel moves the same way.
TEST(Pipeline, BrightnessGammaAnd565) {
    Canvas c(3, 1);
    c.Set(0, 0, {0, 64, 250});
    c.Set(1, 0, {100, 101, 102});
    c.Set(2, 0, {255, 255, 255});
    struct Case {
        int brightness;
        double gamma;
        bool rgb565;
        Pixel expected[3];
    } cases[] = {
        {10, 1.0, false, {{10, 74, 255}, {110, 111, 112}, {255, 255, 255}}},
        {0, 2.0, false, {{0, 128, 252}, {160, 160, 161}, {255, 255, 255}}},
        {0, 1.0, true, {{0, 65, 255}, {99, 101, 99}, {255, 255, 255}}},
    };
    for (const Case& k : cases) {
        SimOptions o;
        o.brightness = k.brightness;
        o.gamma = k.gamma;
        o.rgb565 = k.rgb565;
        Canvas out = c;
        ApplyScreenPipeline(out, o);
        for (int x = 0; x < 3; ++x) EXPECT_EQ(out.Get(x, 0), k.expected[x]) << x;
    }
}

}  // namespace
}  // namespace zamfor::sim
