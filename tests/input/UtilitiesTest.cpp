#include <gtest/gtest.h>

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
    WindowId Make(Rect r, WindowId parent = 0, WindowId owner = 0) {
        SimWindowSpec desc;
        desc.className = "W";
        desc.title = "W";
        desc.rect = r;
        desc.parent = parent;
        desc.owner = owner;
        return desktop.CreateSimWindow(desc);
    }
};

TEST_F(WindowFixture, PointInWindowUsesTheWindowRectangleInclusively) {
    const WindowId w = Make(Rect{100, 100, 900, 700});
    EXPECT_TRUE(PointInWindow(desktop, w, 800, 600));
    EXPECT_TRUE(PointInWindow(desktop, w, 0, 0));
    EXPECT_FALSE(PointInWindow(desktop, w, 801, 0));
    EXPECT_FALSE(PointInWindow(desktop, w, -1, 0));
    EXPECT_EQ(WindowPointToScreen(desktop, w, 5, 6), (Point{105, 106}));
}

TEST_F(WindowFixture, TopLevelWindowFollowsParentsAndOwners) {
    const WindowId top = Make(Rect{0, 0, 500, 500});
    const WindowId child = Make(Rect{10, 10, 100, 100}, top);
    const WindowId grandchild = Make(Rect{1, 1, 5, 5}, child);
    const WindowId popup = Make(Rect{0, 0, 50, 50}, 0, top);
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

TEST_F(WindowFixture, SleepPumpingSurvivesTheTickCounterWrapping) {
    desktop.SetTickCount(0xFFFFFFF0u);
    SleepPumping(desktop, 40);
    EXPECT_EQ(desktop.GetTickCount(), 40u - 16u);
}

}  // namespace
}  // namespace zamfor
