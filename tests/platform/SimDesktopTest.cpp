#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/Bmp.h"
#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

// Paints one colour and records what reaches it.
class Probe : public SimWindow {
public:
    explicit Probe(ColorRef colour) : colour_(colour) {}
    void Paint(WindowCanvas& c) override {
        ++paints;
        c.FillRect(Rect{0, 0, c.Width() - 1, c.Height() - 1}, colour_);
    }
    void OnMouseButton(int button, bool down, Point p) override { buttons.push_back({button, down, p}); }
    void OnKey(int vk, bool down) override { keys.push_back({vk, down}); }
    void OnWindowPosChanged() override { ++moves; }

    struct Press {
        int button;
        bool down;
        Point at;
    };
    std::vector<Press> buttons;
    std::vector<std::pair<int, bool>> keys;
    int paints = 0;
    int moves = 0;

private:
    ColorRef colour_;
};

SimWindowSpec Desc(const char* cls, WindowRect r, WindowId parent = 0) {
    SimWindowSpec s;
    s.className = cls;
    s.title = cls;
    s.rect = r;
    s.parent = parent;
    return s;
}

constexpr ColorRef kRed = Rgb(255, 0, 0), kBlue = Rgb(0, 0, 255), kGreen = Rgb(0, 255, 0);

TEST(SimDesktop, ComposesWindowsInZOrderWithChildrenOnTop) {
    SimDesktop d(400, 300);
    const WindowId back = d.CreateSimWindow(Desc("Back", {0, 0, 200, 200}), std::make_shared<Probe>(kRed));
    const WindowId front = d.CreateSimWindow(Desc("Front", {100, 100, 300, 250}), std::make_shared<Probe>(kBlue));
    const WindowId child = d.CreateSimWindow(Desc("Child", {10, 10, 30, 20}, front), std::make_shared<Probe>(kGreen));

    EXPECT_EQ(d.EnumWindows(), (std::vector<WindowId>{front, back}));
    EXPECT_EQ(d.EnumChildWindows(front), std::vector<WindowId>{child});
    const PixelImage& s = d.Screen();
    EXPECT_EQ(s.GetPixel(50, 50), kRed);
    EXPECT_EQ(s.GetPixel(150, 150), kBlue);     // front covers back
    EXPECT_EQ(s.GetPixel(110, 110), kGreen);    // child at its offset
    EXPECT_EQ(s.GetPixel(129, 119), kGreen);
    EXPECT_EQ(s.GetPixel(130, 110), kBlue);     // right edge lies outside
    EXPECT_EQ(s.GetPixel(350, 20), Rgb(0, 128, 128));  // the desktop

    EXPECT_EQ(d.WindowFromPoint({115, 115}), child);
    EXPECT_EQ(d.WindowFromPoint({150, 150}), front);
    EXPECT_EQ(d.WindowFromPoint({50, 50}), back);
    EXPECT_EQ(d.WindowFromPoint({350, 20}), 0u);
    EXPECT_EQ(d.GetParent(child), front);

    // Moving the parent carries the child along.
    ASSERT_TRUE(d.SetWindowPos(front, kHwndTop, 0, 0, 0, 0, kSwpNoSize | kSwpNoZOrder));
    WindowRect r;
    ASSERT_TRUE(d.GetWindowRect(child, r));
    EXPECT_EQ(r, (WindowRect{10, 10, 30, 20}));
    EXPECT_EQ(d.Screen().GetPixel(15, 15), kGreen);
}

TEST(SimDesktop, RepaintsOnlyWhenSomethingMayHaveChanged) {
    SimDesktop d(200, 200);
    auto probe = std::make_shared<Probe>(kRed);
    d.CreateSimWindow(Desc("P", {0, 0, 100, 100}), probe);
    PixelImage out;
    d.CaptureScreen(Rect{0, 0, 9, 9}, out);
    d.CaptureScreen(Rect{0, 0, 9, 9}, out);
    EXPECT_EQ(probe->paints, 1);
    probe->Invalidate();
    d.CaptureScreen(Rect{0, 0, 9, 9}, out);
    EXPECT_EQ(probe->paints, 2);
    d.Sleep(5);
    d.CaptureScreen(Rect{0, 0, 9, 9}, out);
    EXPECT_EQ(probe->paints, 3);
}

TEST(SimDesktop, CaptureOffTheScreenIsBlack) {
    SimDesktop d(100, 100);
    d.CreateSimWindow(Desc("P", {0, 0, 100, 100}), std::make_shared<Probe>(kRed));
    PixelImage out;
    ASSERT_TRUE(d.CaptureScreen(Rect{90, -5, 109, 4}, out));
    EXPECT_EQ(out.Width(), 20);
    EXPECT_EQ(out.Height(), 10);
    EXPECT_EQ(out.GetPixel(0, 0), 0u);
    EXPECT_EQ(out.GetPixel(0, 5), kRed);
    EXPECT_EQ(out.GetPixel(9, 9), kRed);
    EXPECT_EQ(out.GetPixel(10, 9), 0u);
    EXPECT_FALSE(d.CaptureScreen(Rect{5, 5, 4, 5}, out));
    // A picture that held a capture of the same size before is written
    // whole: nothing of the last capture shows off the screen.
    ASSERT_TRUE(d.CaptureScreen(Rect{80, 0, 99, 9}, out));
    ASSERT_EQ(out.GetPixel(10, 0), kRed);
    ASSERT_TRUE(d.CaptureScreen(Rect{90, -5, 109, 4}, out));
    EXPECT_EQ(out.GetPixel(0, 0), 0u);
    EXPECT_EQ(out.GetPixel(10, 9), 0u);
    EXPECT_EQ(out.GetPixel(9, 9), kRed);
}

TEST(SimDesktop, StatesHiddenMinimisedTopmostAndDestroyed) {
    SimDesktop d(300, 300);
    const WindowId a = d.CreateSimWindow(Desc("A", {0, 0, 100, 100}), std::make_shared<Probe>(kRed));
    const WindowId b = d.CreateSimWindow(Desc("B", {0, 0, 100, 100}), std::make_shared<Probe>(kBlue));
    EXPECT_EQ(d.GetForegroundWindow(), b);

    d.SetWindowPos(a, kHwndTopmost, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize);
    d.SetForegroundWindow(b);  // b cannot rise above a topmost window
    EXPECT_EQ(d.EnumWindows().front(), a);
    EXPECT_EQ(d.Screen().GetPixel(5, 5), kRed);

    d.SetWindowLongA(a, kGwlStyle, d.GetWindowLongA(a, kGwlStyle) | kWsMinimize);
    EXPECT_TRUE(d.IsIconic(a));
    EXPECT_EQ(d.Screen().GetPixel(5, 5), kBlue);
    EXPECT_EQ(d.WindowFromPoint({5, 5}), b);

    d.ShowWindow(b, false);
    EXPECT_FALSE(d.IsWindowVisible(b));
    EXPECT_EQ(d.WindowFromPoint({5, 5}), 0u);

    EXPECT_TRUE(d.DestroyWindow(b));
    EXPECT_FALSE(d.IsWindow(b));
    WindowRect r{1, 2, 3, 4};
    EXPECT_FALSE(d.GetWindowRect(b, r));
    EXPECT_EQ(r, WindowRect{});  // as GetWindowRect leaves it for no window
    EXPECT_EQ(d.EnumWindows(), std::vector<WindowId>{a});
}

TEST(SimDesktop, ResizingTellsTheWindow) {
    SimDesktop d;
    auto probe = std::make_shared<Probe>(kRed);
    const WindowId w = d.CreateSimWindow(Desc("P", {10, 20, 110, 220}), probe);
    d.SetWindowPos(w, 0, 0, 0, 50, 60, kSwpNoMove | kSwpNoZOrder | kSwpNoOwnerZOrder);
    WindowRect r;
    d.GetWindowRect(w, r);
    EXPECT_EQ(r, (WindowRect{10, 20, 60, 80}));
    EXPECT_EQ(probe->moves, 1);
}

TEST(SimDesktop, ButtonsGoToTheWindowThatWasPressedAndFollowTheSwap) {
    SimDesktop d(400, 300);
    auto back = std::make_shared<Probe>(kRed);
    auto front = std::make_shared<Probe>(kBlue);
    d.CreateSimWindow(Desc("Back", {0, 0, 400, 300}), back);
    d.CreateSimWindow(Desc("Front", {100, 100, 200, 200}), front);
    d.SetCursorPos(150, 160);
    d.SendInput(InputRecord::Mouse(0, 0, kMouseEventLeftDown));
    d.SetCursorPos(300, 250);  // dragged off the window: it keeps the capture
    d.SendInput(InputRecord::Mouse(0, 0, kMouseEventLeftUp));
    ASSERT_EQ(front->buttons.size(), 2u);
    EXPECT_EQ(front->buttons[0].at, (Point{50, 60}));
    EXPECT_EQ(front->buttons[1].at, (Point{200, 150}));
    EXPECT_TRUE(back->buttons.empty());

    d.SetSwapButtons(true);
    d.SendInput(InputRecord::Mouse(0, 0, kMouseEventRightDown));
    EXPECT_EQ(back->buttons.back().button, 0);  // the physical right button is primary now
    EXPECT_NE(d.GetAsyncKeyState(kVkRButton) & 0x8000, 0);
    EXPECT_EQ(d.GetAsyncKeyState(kVkLButton), 0);
}

TEST(SimDesktop, KeysGoToTheForegroundWindow) {
    SimDesktop d;
    auto a = std::make_shared<Probe>(kRed);
    auto b = std::make_shared<Probe>(kBlue);
    const WindowId wa = d.CreateSimWindow(Desc("A", {0, 0, 500, 500}), a);
    d.CreateSimWindow(Desc("B", {0, 0, 500, 500}), b);
    d.SetForegroundWindow(wa);
    d.SendInput(InputRecord::Key(kVkControl, 0));
    d.SendInput(InputRecord::Key(0x30, 0));
    d.SendInput(InputRecord::Key(0x30, kKeyEventKeyUp));
    EXPECT_NE(d.GetAsyncKeyState(kVkControl), 0);
    d.SendInput(InputRecord::Key(kVkControl, kKeyEventKeyUp));
    EXPECT_EQ(a->keys, (std::vector<std::pair<int, bool>>{{kVkControl, true}, {0x30, true}, {0x30, false}, {kVkControl, false}}));
    EXPECT_TRUE(b->keys.empty());
}

TEST(SimDesktop, TimersAndPostedTasksRunOnlyWhenPumped) {
    SimDesktop d;
    int ticks = 0, tasks = 0;
    d.SetTimer(20, [&] { ++ticks; });
    d.PostTask([&] { ++tasks; });
    d.Advance(100);
    EXPECT_EQ(ticks + tasks, 0);
    d.PumpMessages();
    EXPECT_EQ(tasks, 1);
    EXPECT_EQ(ticks, 1);  // coalesced, as WM_TIMER is
    d.PumpMessages();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(d.DispatchCount(), 2u);
}

// As Win32: the parent of a child, the owner of a pop-up, nothing for an
// owned overlapped window.
TEST(SimDesktop, GetParentGivesTheOwnerOnlyForPopups) {
    SimDesktop d;
    const WindowId top = d.CreateSimWindow(Desc("T", WindowRect{0, 0, 500, 500}));
    const WindowId child = d.CreateSimWindow(Desc("C", WindowRect{1, 1, 5, 5}, top));
    SimWindowSpec popup = Desc("P", WindowRect{0, 0, 50, 50});
    popup.owner = top;
    popup.style = kWsVisible | kWsPopup;
    SimWindowSpec owned = popup;
    owned.style = kWsVisible | kWsOverlappedWindow;
    EXPECT_EQ(d.GetParent(child), top);
    EXPECT_EQ(d.GetParent(d.CreateSimWindow(popup)), top);
    EXPECT_EQ(d.GetParent(d.CreateSimWindow(owned)), 0u);
    EXPECT_EQ(d.GetParent(top), 0u);
}

// Absolute moves come back as Windows maps them, truncating dx * width /
// 65536: a move scaled by 65535 / (width - 1) lands a pixel short near the
// top-left corner and exactly further on.
TEST(SimDesktop, AbsoluteMovesRoundAsWindowsDoes) {
    SimDesktop d(1920, 1080);
    struct Case {
        int32_t dx, dy;
        Point lands;
    } cases[] = {{34, 60, {0, 0}}, {0, 0, {0, 0}}, {65535, 65535, {1919, 1079}}, {34150, 32797, {1000, 540}},
                 {35, 61, {1, 1}}};
    for (const Case& c : cases) {
        d.SendInput(InputRecord::Mouse(c.dx, c.dy, kMouseEventMove | kMouseEventAbsolute));
        Point p;
        d.GetCursorPos(p);
        EXPECT_EQ(p, c.lands) << c.dx << "," << c.dy;
    }
}

// A cloaked window says it is visible, yet it is not drawn and a point over
// it finds the window behind.
TEST(SimDesktop, CloakedWindowsAreNeitherDrawnNorHit) {
    SimDesktop d(400, 300);
    const WindowId back = d.CreateSimWindow(Desc("Back", WindowRect{0, 0, 200, 200}), std::make_shared<Probe>(kRed));
    SimWindowSpec desc = Desc("ApplicationFrameWindow", WindowRect{50, 50, 150, 150});
    desc.cloaked = true;
    const WindowId cloaked = d.CreateSimWindow(desc, std::make_shared<Probe>(kBlue));
    EXPECT_TRUE(d.IsWindowVisible(cloaked));
    EXPECT_EQ(d.EnumWindows().front(), cloaked);
    EXPECT_EQ(d.Screen().GetPixel(100, 100), kRed);
    EXPECT_EQ(d.WindowFromPoint({100, 100}), back);
}

// Layered alone is still hit; with "transparent" too, clicks go through to
// the window below while the overlay stays in the picture.
TEST(SimDesktop, ClickThroughOverlaysAreDrawnButNeitherHitNorClicked) {
    SimDesktop d(400, 300);
    auto back = std::make_shared<Probe>(kRed);
    const WindowId backId = d.CreateSimWindow(Desc("Back", WindowRect{0, 0, 200, 200}), back);
    SimWindowSpec layered = Desc("Layered", WindowRect{20, 20, 60, 60});
    layered.exStyle = kWsExLayered;
    const WindowId layeredId = d.CreateSimWindow(layered, std::make_shared<Probe>(kGreen));
    SimWindowSpec overlay = Desc("Overlay", WindowRect{100, 100, 150, 150});
    overlay.exStyle = kWsExLayered | kWsExTransparent | kWsExTopmost;
    auto front = std::make_shared<Probe>(kBlue);
    d.CreateSimWindow(overlay, front);
    EXPECT_EQ(d.Screen().GetPixel(120, 120), kBlue);
    EXPECT_EQ(d.WindowFromPoint({120, 120}), backId);
    EXPECT_EQ(d.WindowFromPoint({30, 30}), layeredId);
    d.SetCursorPos(120, 130);
    d.SendInput(InputRecord::Mouse(0, 0, kMouseEventLeftDown));
    d.SendInput(InputRecord::Mouse(0, 0, kMouseEventLeftUp));
    EXPECT_TRUE(front->buttons.empty());
    ASSERT_EQ(back->buttons.size(), 2u);
    EXPECT_EQ(back->buttons[0].at, (Point{120, 130}));
}

// A Windows 10 frame: GetWindowRect includes the resize borders on three
// sides, which show what lies behind yet take the mouse; the extended frame
// bounds are what shows.
TEST(SimDesktop, InvisibleResizeBordersAreHitButNotDrawn) {
    SimDesktop d(400, 300);
    const WindowId back = d.CreateSimWindow(Desc("Back", WindowRect{0, 0, 400, 300}), std::make_shared<Probe>(kRed));
    SimWindowSpec framed = Desc("Notepad", WindowRect{100, 50, 200, 150});
    framed.invisibleBorder = 7;
    auto front = std::make_shared<Probe>(kBlue);
    const WindowId w = d.CreateSimWindow(framed, front);
    WindowRect outer, seen;
    ASSERT_TRUE(d.GetWindowRect(w, outer));
    ASSERT_TRUE(d.GetExtendedFrameBounds(w, seen));
    EXPECT_EQ(outer, (WindowRect{100, 50, 200, 150}));
    EXPECT_EQ(seen, (WindowRect{107, 50, 193, 143}));
    for (const Point p : {Point{103, 100}, Point{196, 100}, Point{150, 146}}) {
        EXPECT_EQ(d.Screen().GetPixel(p.x, p.y), kRed) << p.x << "," << p.y;
        EXPECT_EQ(d.WindowFromPoint(p), w) << p.x << "," << p.y;
    }
    EXPECT_EQ(d.Screen().GetPixel(107, 50), kBlue);
    EXPECT_EQ(d.Screen().GetPixel(192, 142), kBlue);
    EXPECT_EQ(d.WindowFromPoint({92, 100}), back);
    d.SetCursorPos(103, 100);
    d.SendInput(InputRecord::Mouse(0, 0, kMouseEventLeftDown));
    EXPECT_EQ(front->buttons.size(), 1u) << "the border takes the press";
    // A child has no frame of its own to ask about.
    const WindowId child = d.CreateSimWindow(Desc("Edit", WindowRect{10, 10, 50, 50}, w));
    EXPECT_FALSE(d.GetExtendedFrameBounds(child, seen));
}

// Each monitor answers its own work area, to the window that overlaps it
// most; a per-monitor aware window moved onto a monitor of another DPI takes
// the size WM_DPICHANGED suggests, from its new corner, and others keep theirs.
TEST(SimDesktop, MonitorsHaveTheirOwnWorkAreaAndDpi) {
    SimDesktop d(1280, 1024);
    d.SetMonitorDpi(96);
    d.AddSecondMonitor(WindowRect{1280, 0, 3840, 1440}, 144, WindowRect{1280, 40, 3840, 1440});
    SimWindowSpec aware = Desc("Aware", WindowRect{1100, 100, 1300, 400});
    aware.perMonitorAware = true;
    const WindowId w = d.CreateSimWindow(aware);
    const WindowId other = d.CreateSimWindow(Desc("Other", WindowRect{1000, 500, 1200, 800}));
    WindowRect work, r;
    ASSERT_TRUE(d.GetMonitorInfoA(w, work));
    EXPECT_EQ(work, (WindowRect{0, 0, 1280, 984}));
    EXPECT_EQ(d.GetMonitorDpi(w), 96u);

    d.SetWindowPos(w, 0, 1200, 100, 0, 0, kSwpNoSize | kSwpNoZOrder);  // mostly on the second now
    ASSERT_TRUE(d.GetWindowRect(w, r));
    EXPECT_EQ(r, (WindowRect{1200, 100, 1500, 550}));
    ASSERT_TRUE(d.GetMonitorInfoA(w, work));
    EXPECT_EQ(work, (WindowRect{1280, 40, 3840, 1440}));
    EXPECT_EQ(d.GetMonitorDpi(w), 144u);
    d.SetWindowPos(w, 0, 1400, 200, 0, 0, kSwpNoSize | kSwpNoZOrder);  // the same monitor
    ASSERT_TRUE(d.GetWindowRect(w, r));
    EXPECT_EQ(r, (WindowRect{1400, 200, 1700, 650}));
    d.SetWindowPos(w, 0, 100, 100, 0, 0, kSwpNoSize | kSwpNoZOrder);  // back
    ASSERT_TRUE(d.GetWindowRect(w, r));
    EXPECT_EQ(r, (WindowRect{100, 100, 300, 400}));

    d.SetWindowPos(other, 0, 2000, 500, 0, 0, kSwpNoSize | kSwpNoZOrder);
    ASSERT_TRUE(d.GetWindowRect(other, r));
    EXPECT_EQ(r, (WindowRect{2000, 500, 2200, 800})) << "not aware: left alone";
    // Off every monitor: the nearest one's.
    d.SetWindowPos(other, 0, 5000, 100, 0, 0, kSwpNoSize | kSwpNoZOrder);
    ASSERT_TRUE(d.GetMonitorInfoA(other, work));
    EXPECT_EQ(work, (WindowRect{1280, 40, 3840, 1440}));
}

// Asks for the foreground from its own timer, as a program's code does.
class Asker : public SimWindow {
public:
    WindowId target = 0;
    bool attach = false;
    std::optional<bool> granted;
    void OnTimer(uintptr_t) override {
        SimDesktop& d = *Owner();
        const uint32_t front = d.GetWindowThreadProcessId(d.GetForegroundWindow());
        const uint32_t mine = d.GetCurrentThreadId();
        const bool attached = attach && d.AttachThreadInput(mine, front, true);
        granted = d.SetForegroundWindow(target);
        if (attached) d.AttachThreadInput(mine, front, false);
    }
};

TEST(SimDesktop, TheForegroundLockGrantsOnlyTheProgramInFrontOrOneSharingItsInput) {
    struct Case {
        const char* what;
        bool askerInFront, attach, elevatedInFront, nothingInFront;
        bool granted;
    } cases[] = {
        {"another program in front", false, false, false, false, false},
        {"its own window in front", true, false, false, false, true},
        {"sharing the input of the thread in front", false, true, false, false, true},
        {"attaching to a program with raised rights", false, true, true, false, false},
        {"nothing in front", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimDesktop d(400, 300);
        SimWindowSpec game = Desc("Game", {0, 0, 200, 200});
        game.process = 1;
        const WindowId gameId = d.CreateSimWindow(game, std::make_shared<Probe>(kRed));
        SimWindowSpec other = Desc("Other", {200, 0, 400, 200});
        other.process = 2;
        other.elevated = c.elevatedInFront;
        const WindowId otherId = d.CreateSimWindow(other, std::make_shared<Probe>(kGreen));
        SimWindowSpec mine = Desc("Mine", {0, 200, 100, 300});
        mine.process = 3;
        auto asker = std::make_shared<Asker>();
        asker->target = gameId;
        asker->attach = c.attach;
        const WindowId mineId = d.CreateSimWindow(mine, asker);
        d.SetForegroundWindow(c.askerInFront ? mineId : otherId);  // the player's click: always granted
        if (c.nothingInFront) d.ShowWindow(otherId, false);
        d.SetTimer(mineId, 1, 10);
        d.Advance(10);
        d.PumpMessages();
        ASSERT_TRUE(asker->granted.has_value());
        EXPECT_EQ(*asker->granted, c.granted);
        EXPECT_EQ(d.GetForegroundWindow() == gameId, c.granted);
        EXPECT_EQ(d.Flashes(gameId), c.granted ? 0 : 1);
    }
}

// A window kept out of captures is missing from what a capture, and a
// remote player, sees; before version 2004 Windows takes the request as
// "shown on the monitor only", and captures show the window black.
TEST(SimDesktop, CapturesKeepOutOrBlackenAWindowByTheWindowsBuild) {
    for (const uint32_t build : {22631u, 18363u}) {
        SCOPED_TRACE(build);
        SimDesktop d(200, 100);
        d.SetWindowsBuild(build);
        const WindowId w = d.CreateSimWindow(Desc("W", {0, 0, 100, 100}), std::make_shared<Probe>(kRed));
        EXPECT_EQ(d.Screen().GetPixel(50, 50), kRed);
        ASSERT_TRUE(d.SetWindowDisplayAffinity(w, kWdaExcludeFromCapture));
        EXPECT_EQ(d.Screen().GetPixel(50, 50), build >= kExcludeFromCaptureBuild ? Rgb(0, 128, 128) : 0u);
        EXPECT_EQ(d.Screen().GetPixel(150, 50), Rgb(0, 128, 128));
        ASSERT_TRUE(d.SetWindowDisplayAffinity(w, kWdaNone));
        EXPECT_EQ(d.Screen().GetPixel(50, 50), kRed);
        EXPECT_EQ(d.GetWindowsBuild(), build);
    }
}

// A window registered for session changes hears of a remote client that
// connects and goes, and the system metric follows.
TEST(SimDesktop, ARemoteClientConnectingIsTold) {
    struct Watcher : Probe {
        Watcher() : Probe(kRed) {}
        void OnSessionChange(uint32_t event) override { events.push_back(event); }
        std::vector<uint32_t> events;
    };
    SimDesktop d(200, 100);
    auto watcher = std::make_shared<Watcher>();
    const WindowId w = d.CreateSimWindow(Desc("W", {0, 0, 100, 100}), watcher);
    d.CreateSimWindow(Desc("Deaf", {100, 0, 200, 100}), std::make_shared<Probe>(kBlue));
    ASSERT_TRUE(d.WTSRegisterSessionNotification(w));
    EXPECT_EQ(d.GetSystemMetrics(kSmRemoteSession), 0);
    d.SetRemoteSession(true);
    EXPECT_EQ(d.GetSystemMetrics(kSmRemoteSession), 1);
    EXPECT_TRUE(watcher->events.empty()) << "posted, not sent";
    d.PumpMessages();
    EXPECT_EQ(watcher->events, (std::vector<uint32_t>{kWtsConsoleDisconnect, kWtsRemoteConnect}));
    d.SetRemoteSession(false);
    d.PumpMessages();
    EXPECT_EQ(d.GetSystemMetrics(kSmRemoteSession), 0);
    EXPECT_EQ(watcher->events.size(), 4u);
    EXPECT_EQ(watcher->events.back(), kWtsConsoleConnect);
}

// While a rights prompt or the lock screen has the input, the player's
// desktop can neither be captured nor given input.
TEST(SimDesktop, AnotherDesktopWithTheInputRefusesCapturesAndInput) {
    SimDesktop d(200, 100);
    d.CreateSimWindow(Desc("W", {0, 0, 100, 100}), std::make_shared<Probe>(kRed));
    PixelImage out;
    EXPECT_TRUE(d.IsInputDesktopOurs());
    d.SwitchInputDesktop(true, 300);
    EXPECT_FALSE(d.IsInputDesktopOurs());
    EXPECT_FALSE(d.CaptureScreen(Rect{0, 0, 9, 9}, out));
    EXPECT_EQ(out.Width(), 10);
    EXPECT_EQ(out.GetPixel(5, 5), 0u);
    int looked = 0;
    d.OnSendInput([&](const InputRecord&) { ++looked; });
    EXPECT_EQ(d.SendInput(InputRecord::Mouse(1, 1, kMouseEventMove)), 0u);
    EXPECT_EQ(looked, 1);
    d.Advance(300);
    EXPECT_TRUE(d.IsInputDesktopOurs());
    EXPECT_TRUE(d.CaptureScreen(Rect{0, 0, 9, 9}, out));
    EXPECT_EQ(out.GetPixel(5, 5), kRed);
    d.SetCaptureFails(true);
    EXPECT_FALSE(d.CaptureScreen(Rect{0, 0, 9, 9}, out));
    EXPECT_EQ(out.GetPixel(5, 5), 0u);
}

TEST(SimDesktop, RandIsTheCRuntimeSequence) {
    SimDesktop d;
    d.Srand(1);
    EXPECT_EQ(d.Rand(), 41);
    EXPECT_EQ(d.Rand(), 18467);
    EXPECT_EQ(d.Rand(), 6334);
}

TEST(SimDesktop, LoadsBitmapsFromTheResourceFolder) {
    SimDesktop d;
    const auto dir = std::filesystem::temp_directory_path() / "zamfor_sim_resources";
    std::filesystem::create_directories(dir);
    PixelImage image(3, 2, kGreen);
    ASSERT_TRUE(WriteBmpFile((dir / "239.bmp").string(), image));
    d.SetResourceDir(dir.string());
    EXPECT_EQ(d.LoadBitmapA(239), image);
    EXPECT_TRUE(d.LoadBitmapA(240).IsEmpty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zamfor
