#include "screen/WindowFinder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

struct Finder : ::testing::Test {
    SimDesktop desktop{1920, 1080};
    GameWindowCache cache;

    // Created windows go in front of those made before.
    WindowId Make(const std::string& cls, const std::string& title, WindowRect r, uint32_t extraStyle = 0) {
        SimWindowSpec desc;
        desc.className = cls;
        desc.title = title;
        desc.rect = r;
        desc.style |= extraStyle;
        return desktop.CreateSimWindow(desc);
    }
    WindowId Browser() { return Make("Chrome_WidgetWin_1", "Poppit - Chrome", {-8, -8, 1928, 1048}); }
    std::vector<WindowId> Candidates() {
        std::vector<WindowId> list{12345};  // filled afresh
        const int count = EnumerateCandidates(desktop, list);
        EXPECT_EQ(count, int(list.size()));
        return list;
    }
};

TEST_F(Finder, CandidatesAreLargeTitledWindowsOutsideTheSkipList) {
    const WindowId browser = Browser();
    struct Case {
        const char* why;
        std::string cls, title;
        WindowRect rect;
        uint32_t style;
        bool candidate;
    } cases[] = {
        {"an ordinary program", "Notepad", "notes.txt - Notepad", {0, 0, 800, 600}, 0, true},
        {"450 wide is too narrow", "Notepad", "narrow", {0, 0, 450, 800}, 0, false},
        {"400 tall is too low", "Notepad", "low", {0, 0, 800, 400}, 0, false},
        {"just large enough", "Notepad", "ok", {0, 0, 451, 401}, 0, true},
        {"no title", "Notepad", "", {0, 0, 800, 600}, 0, false},
        {"minimised", "Notepad", "min", {0, 0, 800, 600}, kWsMinimize, false},
        {"an explorer window", "CabinetWClass", "Documents", {0, 0, 800, 600}, 0, false},
        {"a class that only contains a skipped name", "MyButtonHost", "tool", {0, 0, 800, 600}, 0, false},
        {"our bug-report window", "libBRDlg", "Send Bug Report", {0, 0, 800, 600}, 0, false},
        {"the store", "ApplicationFrameWindow", "Microsoft Store", {0, 0, 800, 600}, 0, false},
        {"skip names are case-sensitive", "cabinetwclass", "x", {0, 0, 800, 600}, 0, true},
        {"the title is cut at 250 characters first", "Notepad", std::string(250, 'a') + "Microsoft Store",
         {0, 0, 800, 600}, 0, true},
        {"the class is cut at 100 characters first", std::string(100, 'a') + "Progman", "x", {0, 0, 800, 600}, 0,
         true},
    };
    for (const Case& c : cases) {
        const WindowId w = Make(c.cls, c.title, c.rect, c.style);
        const std::vector<WindowId> list = Candidates();
        EXPECT_EQ(!list.empty() && list.front() == w, c.candidate) << c.why;
        EXPECT_EQ(list.back(), browser) << c.why;
        desktop.DestroyWindow(w);
    }
    const WindowId hidden = Make("Notepad", "hidden", {0, 0, 800, 600});
    desktop.ShowWindow(hidden, false);
    EXPECT_EQ(Candidates(), std::vector<WindowId>{browser});
}

// Windows that say they are visible but that a player neither sees nor
// clicks are never the game: taken, the location fails on them for ever.
TEST_F(Finder, WindowsAPlayerCannotSeeOrClickAreNoCandidates) {
    const WindowId browser = Browser();
    struct Case {
        const char* why;
        uint32_t exStyle;
        bool cloaked;
        bool candidate;
    } cases[] = {
        {"a frame of another virtual desktop", 0, true, false},
        {"a driver's overlay: click-through, no-activate tool window on top",
         kWsExTopmost | kWsExLayered | kWsExTransparent | kWsExToolWindow | kWsExNoActivate, false, false},
        {"click-through alone", kWsExLayered | kWsExTransparent, false, false},
        {"a tool window", kWsExToolWindow, false, false},
        {"a window that is never activated", kWsExNoActivate, false, false},
        {"a see-through window that takes clicks", kWsExLayered, false, true},
        {"always on top", kWsExTopmost, false, true},
    };
    for (const Case& c : cases) {
        SimWindowSpec desc;
        desc.className = "Chrome_WidgetWin_1";
        desc.title = "Overlay";
        desc.rect = {0, 0, 1920, 1080};
        desc.exStyle = c.exStyle;
        desc.cloaked = c.cloaked;
        const WindowId w = desktop.CreateSimWindow(desc);
        GameWindowCache fresh;
        EXPECT_EQ(FindGameWindow(desktop, fresh, Point{0, 0}, 0), c.candidate ? w : browser) << c.why;
        desktop.DestroyWindow(w);
    }
    // The game's window, remembered, is given up once it is cloaked.
    cache.cachedGameWindow = browser;
    const WindowId other = Make("Notepad", "notes.txt", {100, 100, 900, 700});
    desktop.SetForegroundWindow(other);
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{50, 50}, 0), browser);
    desktop.SetCloaked(browser, true);
    EXPECT_NE(FindGameWindow(desktop, cache, Point{50, 50}, 0), browser);
}

TEST_F(Finder, TheFrontMostCandidateIsTakenWhileTheGameIsNotLocated) {
    const WindowId browser = Browser();
    Make("CabinetWClass", "Documents", {100, 100, 900, 700});
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{0, 0}, 0), browser);
    const WindowId editor = Make("Notepad", "notes.txt", {100, 100, 900, 700});
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{0, 0}, 0), editor);
    EXPECT_EQ(cache.cachedGameWindow, 0u);  // nothing is remembered without an anchor
    // Zamfor's own window is never the game's.
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{0, 0}, editor), browser);
}

TEST_F(Finder, WithAnAnchorTheWindowShowingItIsRememberedWhileItStaysShown) {
    const WindowId browser = Browser();
    const Point anchor{600, 560};
    EXPECT_EQ(FindGameWindow(desktop, cache, anchor, 0), browser);
    EXPECT_EQ(cache.cachedGameWindow, browser);

    // Another program in front changes nothing while the browser stays shown.
    const WindowId editor = Make("Notepad", "notes.txt", {100, 100, 900, 700});
    EXPECT_EQ(FindGameWindow(desktop, cache, anchor, 0), browser);

    // Minimised, the browser is no longer taken: the editor in front is not the
    // window at the anchor, so the call fails and forgets the browser.
    desktop.SetWindowLongA(browser, kGwlStyle, desktop.GetWindowLongA(browser, kGwlStyle) | kWsMinimize);
    EXPECT_EQ(FindGameWindow(desktop, cache, anchor, 0), 0u);
    EXPECT_EQ(cache.cachedGameWindow, 0u);
    // Once the anchor is given up, the front-most candidate is taken unchecked.
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{0, 0}, 0), editor);
}

TEST_F(Finder, AClosedGameWindowIsForgotten) {
    const WindowId editor = Make("Notepad", "notes.txt", {100, 100, 900, 700});
    const WindowId browser = Browser();
    const Point anchor{600, 560};
    ASSERT_EQ(FindGameWindow(desktop, cache, anchor, 0), browser);
    desktop.DestroyWindow(browser);
    // The first call after the close fails and forgets the window; without
    // the anchor the next takes whatever is in front.
    EXPECT_EQ(FindGameWindow(desktop, cache, anchor, 0), 0u);
    EXPECT_EQ(cache.cachedGameWindow, 0u);
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{0, 0}, 0), editor);
}

TEST_F(Finder, AWindowCoveringTheAnchorMeansTheGameIsNotThere) {
    const WindowId browser = Browser();
    SimWindowSpec onTop;
    onTop.className = "Sticky";
    onTop.title = "";  // no title: never a candidate itself
    onTop.rect = {550, 500, 700, 650};
    onTop.exStyle = kWsExTopmost;
    desktop.CreateSimWindow(onTop);
    desktop.SetForegroundWindow(browser);
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{600, 560}, 0), 0u);
    EXPECT_EQ(FindGameWindow(desktop, cache, Point{100, 100}, 0), browser);
    EXPECT_EQ(cache.cachedGameWindow, browser);
}

TEST_F(Finder, ChildWindowsByClass) {
    const WindowId browser = Browser();
    SimWindowSpec child;
    child.parent = browser;
    child.rect = {0, 80, 848, 680};
    child.className = "Intermediate D3D Window";
    const WindowId d3d = desktop.CreateSimWindow(child);
    child.className = "Chrome_RenderWidgetHostHWND";
    const WindowId page = desktop.CreateSimWindow(child);
    EXPECT_EQ(FindChildWindowByClass(desktop, browser, {"chrome_renderwidgethosthwnd"}, {}, false), page);
    EXPECT_EQ(FindChildWindowByClass(desktop, browser, {"chrome_renderwidgethosthwnd"}, {}, true), 0u);
    EXPECT_EQ(FindChildWindowByClass(desktop, browser, {"Chrome", "HWND"}, {"Render"}, true), 0u);
    EXPECT_EQ(FindChildWindowByClass(desktop, browser, {"Window"}, {}, true), d3d);
    EXPECT_EQ(FindChildWindowByClass(desktop, page, {"Chrome"}, {}, false), 0u);
}

}  // namespace
}  // namespace zamfor
