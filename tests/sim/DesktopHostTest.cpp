// The game in a window of the simulated desktop, reached only through the
// Desktop interface, as Zamfor reaches it.
#include <gtest/gtest.h>

#include <functional>

#include "imaging/Imaging.h"
#include "input/Mouse.h"
#include "sim/BrowserChrome.h"
#include "sim/DesktopHost.h"
#include "sim/PageLayout.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"

namespace zamfor::sim {
namespace {

using Kind = SimEvent::Kind;

WindowId FindByClass(const std::vector<WindowId>& ids, Desktop& d, const std::string& cls) {
    for (WindowId w : ids)
        if (d.GetClassNameA(w) == cls) return w;
    return 0;
}

int CountKind(const Game& g, Kind k) {
    int n = 0;
    for (const SimEvent& e : g.Events()) n += e.kind == k;
    return n;
}

TEST(DesktopHost, BrowserWindowsWithAPageAreaChild) {
    for (Browser b : {Browser::Chrome, Browser::Firefox, Browser::InternetExplorer}) {
        SimDesktop desktop;
        Game game;
        DesktopHost host(desktop, game, b);
        const WindowId top = FindByClass(desktop.EnumWindows(), desktop, BrowserClassName(b));
        ASSERT_EQ(top, host.Window());
        EXPECT_EQ(FindByClass(desktop.EnumChildWindows(top), desktop, "Chrome_RenderWidgetHostHWND"), host.PageArea());
    }
}

TEST(DesktopHost, TheReaderFindsTheTriangleAndAClickPopsABalloon) {
    SimDesktop desktop;
    SimOptions o;
    o.noise = 6;
    Game game(o);
    DesktopHost host(desktop, game);
    Imaging imaging(desktop);
    ASSERT_TRUE(imaging.TakeWindowSnapshot(host.Window()));
    WindowRect wr;
    desktop.GetWindowRect(host.Window(), wr);
    const int w = wr.right - wr.left, h = wr.bottom - wr.top;
    Point anchor;
    {
        const MatchToleranceScope tolerance(imaging, 55);
        ASSERT_TRUE(imaging.FindResourceInWindowLoose(host.Window(), 169, anchor, {w / 2, h / 2, w, h}, 15));
    }
    EXPECT_EQ(anchor, (Point{kTriangleCentre.x, kTriangleCentre.y + kToolbarHeight}));

    // Click a balloon of a poppable group at its sample point.
    const std::optional<Cell> poppable = game.CurrentBoard().FirstPoppable();
    ASSERT_TRUE(poppable.has_value());
    const Cell target = *poppable;
    const Point p = BodyCentre(target.row, target.col, false);
    const int y = p.y + kToolbarHeight;
    ASSERT_TRUE(ClickInRect(desktop, host.Window(), Rect{p.x - 3, y - 3, p.x + 3, y + 3}));
    ASSERT_EQ(CountKind(game, Kind::Pop), 1);
}

TEST(DesktopHost, DragUsesAPowerupAndCtrl0ResetsTheZoom) {
    SimDesktop desktop;
    SimOptions o;
    o.zoom = 100;
    Game game(o);
    DesktopHost host(desktop, game);
    const Point from = kFirstPowerupCentre, to = BodyCentre(3, 4, false);
    ASSERT_TRUE(DragBetweenRects(desktop, host.Window(),
                                 {from.x - 1, from.y - 1 + kToolbarHeight, from.x + 1, from.y + 1 + kToolbarHeight},
                                 {to.x - 1, to.y - 1 + kToolbarHeight, to.x + 1, to.y + 1 + kToolbarHeight}));
    EXPECT_EQ(CountKind(game, Kind::Powerup), 1);

    game.SetZoom(125);
    desktop.SetForegroundWindow(host.Window());
    desktop.SendInput(InputRecord::Key(kVkControl, 0));
    desktop.SendInput(InputRecord::Key('0', 0));
    desktop.SendInput(InputRecord::Key('0', kKeyEventKeyUp));
    desktop.SendInput(InputRecord::Key(kVkControl, kKeyEventKeyUp));
    EXPECT_EQ(game.Zoom(), 100);
}

TEST(DesktopHost, ResizingTheWindowResizesThePageArea) {
    SimDesktop desktop;
    Game game;
    DesktopHost host(desktop, game, Browser::Chrome, {10, 10}, 900, 650);
    ASSERT_TRUE(desktop.SetWindowPos(host.Window(), 0, 0, 0, 848, 600 + kToolbarHeight,
                                     kSwpNoMove | kSwpNoZOrder | kSwpNoOwnerZOrder));
    WindowRect page;
    ASSERT_TRUE(desktop.GetWindowRect(host.PageArea(), page));
    EXPECT_EQ(page.right - page.left, 848);
    EXPECT_EQ(page.bottom - page.top, 600);
}

// The host shows a page again while the game looks the same: after each kind
// of change the screen shows what the renderer draws for the game now.
TEST(DesktopHost, EveryChangeOfTheGameShowsAtTheNextPaint) {
    SimDesktop desktop;
    Game game;
    DesktopHost host(desktop, game, Browser::Chrome, {10, 10});
    const auto pageOnScreen = [&] {
        WindowRect r;
        EXPECT_TRUE(desktop.GetWindowRect(host.PageArea(), r));
        PixelImage shown;
        EXPECT_TRUE(desktop.CaptureScreen(Rect{r.left, r.top, r.right - 1, r.bottom - 1}, shown));
        return shown;
    };
    const auto fresh = [&] { return ToPixelImage(RenderViewport(game, game.ViewportWidth(), game.ViewportHeight())); };
    const Point board = BodyCentre(2, 3, false);
    struct Step {
        const char* change;
        std::function<void()> apply;
    };
    const std::vector<Step> steps = {
        {"nothing but the clock", [&] { desktop.Advance(500); }},
        {"a pop",
         [&] {
             const Cell c = *game.CurrentBoard().FirstPoppable();
             game.Click(BodyCentre(c.row, c.col, false));
         }},
        {"the balloons half risen", [&] { desktop.Advance(100); }},
        {"the balloons risen", [&] { desktop.Advance(2000); }},
        {"the powerups gone", [&] { game.SetPowerups(false, false); }},
        {"two balloons of other colours swapped",
         [&] {
             Board b = game.CurrentBoard();
             const int a = b.At(0, 0);
             for (int col = 1; col < kColumns; ++col)
                 if (const int other = b.At(0, col); other != 0 && other != a) {
                     b.Set(0, 0, other);
                     b.Set(0, col, a);
                     break;
                 }
             ASSERT_NE(b, game.CurrentBoard());
             game.SetBoard(b);
         }},
        {"the cursor over a balloon", [&] { game.MouseMove(board); }},
        {"the end panel", [&] { game.ShowScreen(Screen::BoardEnd); }},
        {"the cursor over its button", [&] { game.MouseMove(Point{kEndPanelHit.left + 2, kEndPanelHit.top + 2}); }},
        {"its button pressed", [&] { game.Click(Point{kEndPanelHit.left + 2, kEndPanelHit.top + 2}); }},
        {"a zoom", [&] { game.SetZoom(125); }},
        {"a smaller window", [&] {
             desktop.SetWindowPos(host.Window(), 0, 0, 0, 700, 500, kSwpNoMove | kSwpNoZOrder | kSwpNoOwnerZOrder);
         }},
        {"a new display scale", [&] { game.SetDeviceScale(150); }},
    };
    const PixelImage first = pageOnScreen();
    ASSERT_EQ(first, fresh());
    for (const Step& step : steps) {
        step.apply();
        desktop.Invalidate();
        // The paint moves the game's clock on: drawn afresh only after it.
        const PixelImage shown = pageOnScreen();
        EXPECT_EQ(shown, fresh()) << step.change;
    }
}

// The toolbar's picture is kept between paints: each change it depends on
// draws it again.
TEST(DesktopHost, TheToolbarsPictureFollowsItsWidthScaleAndInfobar) {
    BrowserChrome chrome(Browser::Firefox, SimOptions{});
    struct Step {
        const char* change;
        std::function<void()> apply;
        int width;
    };
    const std::vector<Step> steps = {
        {"first paint", [] {}, 848},
        {"the same again", [] {}, 848},
        {"narrower", [] {}, 600},
        {"a new display scale", [&] { chrome.SetDeviceScale(150); }, 600},
        {"the infobar", [&] { chrome.ShowInfobar(true); }, 600},
        {"wider with the infobar", [] {}, 1272},
        {"the infobar gone", [&] { chrome.ShowInfobar(false); }, 1272},
    };
    for (const Step& step : steps) {
        step.apply();
        const PixelImage& shown = chrome.Picture(step.width);
        EXPECT_EQ(shown, ToPixelImage(chrome.Render(step.width))) << step.change;
        EXPECT_EQ(shown.Height(), chrome.PageTop()) << step.change;
    }
}

// The infobar slides in on its own time and pushes the page down: the page
// area gets shorter, the game's bottom edge leaves the window, and only a
// window made taller shows the triangle again, lower by the bar's height.
TEST(DesktopHost, TheInfobarPushesThePageDownUntilTheWindowGrows) {
    SimDesktop desktop;
    Game game;
    DesktopHost host(desktop, game, Browser::Chrome, {10, 10});
    Imaging imaging(desktop);
    auto findTriangle = [&](Point& at) {
        WindowRect wr;
        desktop.GetWindowRect(host.Window(), wr);
        const int w = wr.right - wr.left, h = wr.bottom - wr.top;
        if (!imaging.TakeWindowSnapshot(host.Window())) return false;
        const MatchToleranceScope tolerance(imaging, 55);
        return imaging.FindResourceInWindowLoose(host.Window(), 169, at, {w / 2, h / 2, w, h}, 15);
    };
    host.ShowInfobarAfter(2000);
    desktop.Screen();
    desktop.PumpMessages();
    EXPECT_FALSE(host.InfobarShown());
    Point at;
    ASSERT_TRUE(findTriangle(at));
    EXPECT_EQ(at, (Point{kTriangleCentre.x, kTriangleCentre.y + kToolbarHeight}));

    desktop.Advance(2000);
    desktop.Screen();
    desktop.PumpMessages();
    ASSERT_TRUE(host.InfobarShown());
    WindowRect page;
    ASSERT_TRUE(desktop.GetWindowRect(host.PageArea(), page));
    EXPECT_EQ(page.top - 10, kToolbarHeight + InfobarHeight());
    EXPECT_EQ(page.bottom - page.top, 600 - InfobarHeight());
    EXPECT_FALSE(findTriangle(at));

    ASSERT_TRUE(desktop.SetWindowPos(host.Window(), 0, 0, 0, 848, kToolbarHeight + InfobarHeight() + 600,
                                     kSwpNoMove | kSwpNoZOrder | kSwpNoOwnerZOrder));
    ASSERT_TRUE(findTriangle(at));
    EXPECT_EQ(at, (Point{kTriangleCentre.x, kTriangleCentre.y + kToolbarHeight + InfobarHeight()}));
}

// PoppitSim's options give the same window on the simulated desktop: the
// browser's class where --pos puts it, the toolbar at the display scale, a
// page area of --page device pixels showing the page at that scale, and the
// infobar on time.
TEST(DesktopHost, OpensTheWindowTheOptionsAskFor) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--scale", "150", "--browser", "firefox", "--pos", "30,50", "--infobar", "500",
                                  "--page", "1300x950"},
                                 o, error))
        << error;
    SimDesktop desktop(1600, 1200);
    Game game(o.game);
    DesktopHost host(desktop, game, o);
    EXPECT_EQ(desktop.GetClassNameA(host.Window()), "MozillaWindowClass");
    const int toolbar = ToolbarHeight(Browser::Firefox, 150);
    EXPECT_EQ(toolbar, 120);
    WindowRect window, page;
    ASSERT_TRUE(desktop.GetWindowRect(host.Window(), window));
    ASSERT_TRUE(desktop.GetWindowRect(host.PageArea(), page));
    EXPECT_EQ(window, (WindowRect{30, 50, 30 + 1300, 50 + toolbar + 950}));
    EXPECT_EQ(page, (WindowRect{30, 50 + toolbar, 30 + 1300, 50 + toolbar + 950}));

    // The glints show where their page points times 1.5 put them, in a
    // layout centred for the page area's size in CSS pixels.
    auto glintsShowAt = [&](int pageTop) {
        const PixelImage& screen = desktop.Screen();
        for (const Cell c : {Cell{0, 0}, Cell{9, 14}}) {
            const Point g = StageToPage(game.Layout(), GlintCentre(c.row, c.col, false));
            const ColorRef seen = screen.GetPixel(30 + (2 * g.x + 1) * 3 / 4, pageTop + (2 * g.y + 1) * 3 / 4);
            if (seen != Rgb(255, 255, 255)) return false;
        }
        return true;
    };
    EXPECT_TRUE(glintsShowAt(page.top));
    EXPECT_EQ(game.Layout(), (PageSize{867, 634}));
    desktop.Advance(499);
    desktop.Screen();
    desktop.PumpMessages();
    EXPECT_FALSE(host.InfobarShown());
    desktop.Advance(1);
    desktop.Screen();
    desktop.PumpMessages();
    ASSERT_TRUE(host.InfobarShown());
    ASSERT_TRUE(desktop.GetWindowRect(host.PageArea(), page));
    EXPECT_EQ(page.top, 50 + toolbar + InfobarHeight(150));
    EXPECT_TRUE(glintsShowAt(page.top));
    EXPECT_EQ(game.Layout(), (PageSize{867, 600}));
}

TEST(DesktopHost, TheLoadingPageMovesOnWithTheDesktopClock) {
    SimDesktop desktop;
    SimOptions o;
    o.interstitialPercent = 0;
    Game game(o);
    game.ShowScreen(Screen::PlayAgain);
    DesktopHost host(desktop, game);
    game.Click({kPlayAgainButton.left + 5, kPlayAgainButton.top + 5});
    desktop.Invalidate();
    desktop.Screen();
    EXPECT_EQ(game.CurrentScreen(), Screen::HomeOnly);
    desktop.Advance(o.loadingMs);
    desktop.Screen();
    EXPECT_EQ(game.CurrentScreen(), Screen::Board);
}

}  // namespace
}  // namespace zamfor::sim
