// zamfor-tool play's setup: the game and its screen come from PoppitSim's
// own options, and the simulated desktop shows the game as they ask.
#include <gtest/gtest.h>

#include "PlayDesktop.h"
#include "PlayOptions.h"
#include "controller/sim/SimZamfor.h"
#include "sim/PageLayout.h"

namespace zamfor::tool {
namespace {

// Every game and screen option reaches the game exactly as PoppitSim.exe
// would take it; play's own options are play's.
TEST(PlayOptions, TheGameAndItsScreenAsPoppitSimTakesThem) {
    const std::vector<std::string> game = {"--seed", "7", "--noise", "4", "--shifted", "--scale", "150", "--stretched",
                                           "--zoom", "110", "--browser", "ie", "--triangle", "2", "--interstitials",
                                           "0", "--loading", "200", "--rise", "100", "--button-delay", "50",
                                           "--brightness", "5", "--gamma", "1.1", "--rgb565", "--infobar", "2000",
                                           "--screen", "panel", "--page", "1300x950", "--record", "r.jsonl"};
    std::vector<std::string> args = {"--games", "3", "--speed", "6", "--json"};
    args.insert(args.begin() + 2, game.begin(), game.end());
    args.insert(args.end(), {"--playouts-per-move", "300", "--alwayspow"});
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions(args, o, error)) << error;

    sim::HostOptions poppitSim;
    std::vector<std::string> withPlace = game;
    withPlace.insert(withPlace.end(), {"--pos", "20,40"});  // play's own place for the browser
    ASSERT_TRUE(sim::ParseHostOptions(withPlace, poppitSim, error)) << error;
    EXPECT_TRUE(o.host == poppitSim);
    EXPECT_EQ(o.host.game.deviceScale, 150);
    EXPECT_TRUE(o.host.game.stretched);
    EXPECT_EQ(o.host.browser, sim::Browser::InternetExplorer);
    EXPECT_EQ(o.games, 3);
    EXPECT_EQ(o.speed, 6);
    EXPECT_EQ(o.playoutsPerMove, 300);
    EXPECT_TRUE(o.json);
    EXPECT_TRUE(o.alwayspow);
    EXPECT_FALSE(o.superpops);
}

TEST(PlayOptions, BadCommandLinesSayWhatIsWrong) {
    const struct Case {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"--scale", "250"}, "--scale takes a whole percentage from 100 to 200"},
        {{"--scale", "99", "--games", "2"}, "--scale takes a whole percentage from 100 to 200"},
        {{"--noise", "256"}, "--noise takes 0 to 255"},
        {{"--games", "2", "--page"}, "--page needs a value"},
        {{"--page", "10x10"}, "--page takes WxH"},
        {{"--games"}, "unknown or incomplete option --games"},
        {{"--games", "x"}, "--games expects an integer, got 'x'"},
        {{"--fast"}, "unknown or incomplete option --fast"},
        {{"--games", "0"}, "--games is 1 to 10000"},
        {{"--ms-per-move", "30", "--playouts-per-move", "2000"}, "exclude each other"},
    };
    for (const Case& c : cases) {
        PlayOptions o;
        std::string error;
        EXPECT_FALSE(ParsePlayOptions(c.args, o, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Without the game's options the desktop is the one every recorded game was
// played on.
TEST(PlayDesktop, WithoutOptionsTheUsualScreen) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions({"--games", "1"}, o, error)) << error;
    PlayDesktop d(o.host);
    EXPECT_EQ(d.desktop.Screen().Width(), 1280);
    EXPECT_EQ(d.desktop.Screen().Height(), 1024);
    WindowRect window;
    ASSERT_TRUE(d.desktop.GetWindowRect(d.host.Window(), window));
    EXPECT_EQ(window, (WindowRect{20, 40, 20 + 848, 40 + sim::kToolbarHeight + 600}));
    EXPECT_EQ(d.zamforAt, (Point{1000, 80}));
    EXPECT_EQ(d.desktop.GetClassNameA(d.host.Window()), "Chrome_WidgetWin_1");
}

// At 150 % the browser, its page and Zamfor's window beside it all fit on
// the screen, and the page area shows the page at that scale.
TEST(PlayDesktop, ShowsTheGameAtTheDisplayScale) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions({"--scale", "150", "--browser", "firefox", "--infobar", "0"}, o, error)) << error;
    PlayDesktop d(o.host);
    EXPECT_EQ(d.desktop.GetClassNameA(d.host.Window()), "MozillaWindowClass");
    WindowRect window, page;
    ASSERT_TRUE(d.desktop.GetWindowRect(d.host.Window(), window));
    ASSERT_TRUE(d.desktop.GetWindowRect(d.host.PageArea(), page));
    EXPECT_EQ(window.Width(), 1272);
    EXPECT_EQ(page.bottom - page.top, 900);
    const PixelImage& screen = d.desktop.Screen();
    EXPECT_GE(screen.Width(), d.zamforAt.x + SimZamfor::kWindowWidth);
    EXPECT_GE(screen.Height(), window.bottom);
    EXPECT_GE(d.zamforAt.x, window.right);
    for (const sim::Cell c : {sim::Cell{0, 0}, sim::Cell{9, 14}}) {
        const Point g = sim::GlintCentre(c.row, c.col, false);
        EXPECT_EQ(screen.GetPixel(page.left + (2 * g.x + 1) * 3 / 4, page.top + (2 * g.y + 1) * 3 / 4),
                  Rgb(255, 255, 255))
            << c.row << "," << c.col;
    }
    // The infobar comes with the first frames.
    d.desktop.PumpMessages();
    EXPECT_TRUE(d.host.InfobarShown());
}

// --monitor second: the browser on a monitor of 2560 x 1440 at 150 % left of
// the primary, where captures see it; --scale still has the last word.
TEST(PlayDesktop, TheSecondMonitorIsLeftOfThePrimaryAt150Percent) {
    PlayOptions o;
    std::string error;
    ASSERT_TRUE(ParsePlayOptions({"--monitor", "second"}, o, error)) << error;
    EXPECT_EQ(o.host.game.deviceScale, 150);
    PlayDesktop d(o.host, o.secondMonitor);
    WindowRect window, page;
    ASSERT_TRUE(d.desktop.GetWindowRect(d.host.Window(), window));
    ASSERT_TRUE(d.desktop.GetWindowRect(d.host.PageArea(), page));
    EXPECT_LT(window.right, 0);
    EXPECT_GE(window.left, -2560);
    EXPECT_EQ(d.desktop.GetSystemMetrics(kSmXVirtualScreen), -2560);
    PixelImage shot;
    ASSERT_TRUE(d.desktop.CaptureScreen(Rect{page.left, page.top, page.right - 1, page.bottom - 1}, shot));
    const Point g = sim::GlintCentre(0, 0, false);
    EXPECT_EQ(shot.GetPixel((2 * g.x + 1) * 3 / 4, (2 * g.y + 1) * 3 / 4), Rgb(255, 255, 255));

    ASSERT_TRUE(ParsePlayOptions({"--monitor", "second", "--scale", "125"}, o = PlayOptions{}, error)) << error;
    EXPECT_EQ(o.host.game.deviceScale, 125);
    EXPECT_FALSE(ParsePlayOptions({"--monitor", "third"}, o = PlayOptions{}, error));
    EXPECT_EQ(error, "--monitor takes primary or second");
}

}  // namespace
}  // namespace zamfor::tool
