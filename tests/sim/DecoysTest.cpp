// The decoys a player's desktop holds around the game's browser, and the
// reader's window finder seeing past them.
#include <gtest/gtest.h>

#include "screen/WindowFinder.h"
#include "sim/Decoys.h"
#include "sim/DesktopHost.h"

namespace zamfor::sim {
namespace {

struct DecoyDesktop : ::testing::Test {
    SimDesktop desktop{1920, 1080};
    Game game;
    DesktopHost host{desktop, game, Browser::Chrome, {300, 200}};
    Decoys decoys = AddDecoys(desktop, host.Window());

    int ZPosition(WindowId w) {
        const std::vector<WindowId> z = desktop.EnumWindows();
        return int(std::find(z.begin(), z.end(), w) - z.begin());
    }
};

TEST_F(DecoyDesktop, EachDecoyIsWhatItClaims) {
    // Helpers of the browsers' classes that never show.
    EXPECT_EQ(desktop.GetClassNameA(decoys.hiddenChromeHelper), "Chrome_WidgetWin_1");
    EXPECT_FALSE(desktop.IsWindowVisible(decoys.hiddenChromeHelper));
    EXPECT_EQ(desktop.GetClassNameA(decoys.hiddenFirefoxHelper), "MozillaWindowClass");
    EXPECT_FALSE(desktop.IsWindowVisible(decoys.hiddenFirefoxHelper));
    // A chat program of Chrome's class, visible and titled, 420 wide.
    EXPECT_EQ(desktop.GetClassNameA(decoys.chat), "Chrome_WidgetWin_1");
    EXPECT_TRUE(desktop.IsWindowVisible(decoys.chat));
    WindowRect r;
    desktop.GetWindowRect(decoys.chat, r);
    EXPECT_EQ(r.right - r.left, 420);
    // A maximised browser hanging over the screen's edges, behind everything.
    desktop.GetWindowRect(decoys.maximised, r);
    EXPECT_EQ(r.left, -8);
    EXPECT_EQ(r.top, -8);
    EXPECT_EQ(ZPosition(decoys.maximised), int(desktop.EnumWindows().size()) - 1);
    // A minimised browser parked out of sight.
    EXPECT_TRUE(desktop.IsIconic(decoys.minimised));
    desktop.GetWindowRect(decoys.minimised, r);
    EXPECT_EQ(r.left, -32000);
    // A cloaked frame right behind the game that says it is visible but is
    // not where a point lands.
    EXPECT_TRUE(desktop.IsWindowVisible(decoys.cloaked));
    EXPECT_EQ(ZPosition(decoys.cloaked), ZPosition(host.Window()) + 1);
    desktop.GetWindowRect(decoys.cloaked, r);
    const Point pastTheGame{r.right - 5, r.bottom - 5};
    EXPECT_NE(desktop.WindowFromPoint(pastTheGame), decoys.cloaked);
    // A note on top of everything, over the game's toolbar.
    EXPECT_EQ(ZPosition(decoys.note), 0);
    WindowRect game;
    desktop.GetWindowRect(host.Window(), game);
    EXPECT_EQ(desktop.WindowFromPoint({game.left + 300, game.top + 20}), decoys.note);
    // The game has the foreground.
    EXPECT_EQ(desktop.GetForegroundWindow(), host.Window());
}

TEST_F(DecoyDesktop, TheReadersWindowFinderTakesTheGame) {
    GameWindowCache cache;
    EXPECT_EQ(FindGameWindow(desktop, cache, {0, 0}, 0), host.Window());
    const Point anchor{kTriangleCentre.x, kTriangleCentre.y + kToolbarHeight};
    EXPECT_EQ(FindGameWindow(desktop, cache, anchor, 0), host.Window());
    EXPECT_EQ(cache.cachedGameWindow, host.Window());
}

}  // namespace
}  // namespace zamfor::sim
