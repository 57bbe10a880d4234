#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "input/WindowUtil.h"
#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

TEST(Geometry, CentresAndRectangles) {
    EXPECT_EQ(RectCentre(0, 0, 9, 9), (Point{5, 5}));
    EXPECT_EQ(RectCentre(0, 0, 8, 8), (Point{4, 4}));
    EXPECT_EQ(RectCentre(10, 10, 10, 10), (Point{10, 10}));
    EXPECT_EQ(RectCentre(-5, -5, -2, -2), (Point{-3, -3}));
    EXPECT_TRUE(PointInRect(0, 0, 10, 10, 10, 10));
    EXPECT_FALSE(PointInRect(0, 0, 10, 10, 11, 10));
    EXPECT_EQ(RectToOrigin(Rect{5, 7, 15, 27}), (Rect{0, 0, 10, 20}));
    EXPECT_EQ(SquareAround(3, 10, 20), (Rect{7, 17, 13, 23}));
    EXPECT_EQ(OffsetRectXY(Rect{1, 2, 3, 4}, 10, -1), (Rect{11, 1, 13, 3}));
    EXPECT_TRUE(PointsEqual(3, 4, 3, 4));
    EXPECT_FALSE(PointsEqual(3, 4, 4, 3));
    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(PointDistance(0, 0, 100000, 0), 100000.0f);  // the square does not overflow
}

struct WindowFixture : ::testing::Test {
    SimDesktop desktop;
    WindowId Make(WindowRect r, WindowId parent = 0, WindowId owner = 0, uint32_t style = kWsVisible | kWsOverlappedWindow) {
        SimWindowSpec desc;
        desc.className = "W";
        desc.title = desc.className;  // a second literal here sets off GCC 12's -Wrestrict, falsely
        desc.rect = r;
        desc.parent = parent;
        desc.owner = owner;
        desc.style = style;
        return desktop.CreateSimWindow(desc);
    }
};

TEST_F(WindowFixture, PointInWindowUsesTheWindowRectangleInclusively) {
    const WindowId w = Make(WindowRect{100, 100, 900, 700});
    EXPECT_TRUE(PointInWindow(desktop, w, 800, 600));
    EXPECT_TRUE(PointInWindow(desktop, w, 0, 0));
    EXPECT_FALSE(PointInWindow(desktop, w, 801, 0));
    EXPECT_FALSE(PointInWindow(desktop, w, -1, 0));
    Point p{5, 6};
    EXPECT_TRUE(WindowToScreen(desktop, w, p));
    EXPECT_EQ(p, (Point{105, 106}));
    desktop.DestroyWindow(w);
    EXPECT_FALSE(WindowToScreen(desktop, w, p));
    EXPECT_EQ(p, (Point{105, 106}));
}

TEST_F(WindowFixture, TopLevelWindowFollowsParentsAndOwners) {
    const WindowId top = Make(WindowRect{0, 0, 500, 500});
    const WindowId child = Make(WindowRect{10, 10, 100, 100}, top);
    const WindowId grandchild = Make(WindowRect{1, 1, 5, 5}, child);
    const WindowId popup = Make(WindowRect{0, 0, 50, 50}, 0, top, kWsVisible | kWsPopup);
    EXPECT_EQ(TopLevelWindow(desktop, grandchild), top);
    EXPECT_EQ(TopLevelWindow(desktop, popup), top);
    EXPECT_EQ(TopLevelWindow(desktop, top), top);
    EXPECT_EQ(TopLevelWindow(desktop, 0), 0u);
    EXPECT_EQ(TopLevelWindow(desktop, desktop.GetDesktopWindow()), desktop.GetDesktopWindow());
}

TEST_F(WindowFixture, SleepPumpingWaitsAndKeepsMessagesFlowing) {
    int dispatched = 0;
    desktop.PostTask([&] { ++dispatched; });
    SleepPumping(desktop, 0);
    EXPECT_EQ(dispatched, 0);
    EXPECT_EQ(desktop.DispatchCount(), 0u);

    int timerCalls = 0;
    desktop.SetTimer(10, [&] { ++timerCalls; });
    const uint32_t start = desktop.GetTickCount();
    SleepPumping(desktop, 35);
    EXPECT_EQ(desktop.GetTickCount() - start, 35u);
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(timerCalls, 3);
}

// A window that records what the pump delivers; its timer handler behaves as
// the controller's do: kill the timer on entry, wait pumping, set it again.
struct Recorder : SimWindow {
    std::vector<std::string> log;
    uintptr_t reentrantTimer = 0;
    void OnTimer(uintptr_t id) override {
        log.push_back("timer " + std::to_string(id) + " at " + std::to_string(Owner()->GetTickCount() % 1000));
        if (id != reentrantTimer) return;
        Owner()->KillTimer(Id(), id);
        SleepPumping(*Owner(), 25);
        Owner()->SetTimer(Id(), id, 100);
    }
    void OnCommand(uint16_t id) override { log.push_back("command " + std::to_string(id)); }
};

TEST_F(WindowFixture, SleepPumpingDeliversWindowTimersAndCommandsInTheMiddleOfAStep) {
    desktop.SetTickCount(1000);
    auto recorder = std::make_shared<Recorder>();
    SimWindowSpec desc;
    desc.rect = WindowRect{0, 0, 200, 100};
    const WindowId w = desktop.CreateSimWindow(desc, recorder);
    recorder->reentrantTimer = 105;
    ASSERT_TRUE(desktop.SetTimer(w, 105, 100));
    ASSERT_TRUE(desktop.SetTimer(w, 110, 20));
    ASSERT_TRUE(desktop.PostMessageA(w, kWmCommand, 1000, 0));
    EXPECT_FALSE(desktop.SetTimer(12345, 1, 10));  // no such window
    EXPECT_FALSE(desktop.PostMessageA(12345, kWmCommand, 1, 0));

    SleepPumping(desktop, 130);
    // The command first; the 20 ms timer keeps running while timer 105's step waits.
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"command 1000", "timer 110 at 20", "timer 110 at 40",
                                                        "timer 110 at 60", "timer 110 at 80", "timer 105 at 100",
                                                        "timer 110 at 100", "timer 110 at 120"}));
    EXPECT_TRUE(desktop.KillTimer(w, 110));
    EXPECT_FALSE(desktop.KillTimer(w, 110));
    recorder->log.clear();
    // Re-set at 125 after its 25 ms step, timer 105 next fires 100 ms later.
    SleepPumping(desktop, 100);
    EXPECT_EQ(recorder->log, (std::vector<std::string>{"timer 105 at 225"}));

    // A destroyed window takes its timers with it, and a command posted to it is dropped.
    ASSERT_TRUE(desktop.PostMessageA(w, kWmCommand, 7, 0));
    desktop.DestroyWindow(w);
    recorder->log.clear();
    SleepPumping(desktop, 300);
    EXPECT_TRUE(recorder->log.empty());
}

TEST_F(WindowFixture, SleepPumpingSurvivesTheTickCounterWrapping) {
    desktop.SetTickCount(0xFFFFFFF0u);
    SleepPumping(desktop, 40);
    EXPECT_EQ(desktop.GetTickCount(), 40u - 16u);
}

}  // namespace
}  // namespace zamfor
