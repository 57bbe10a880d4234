// PoppitSim.exe as a separate process: its windows, and real input sent with
// SendInput reaching the game, judged by the record it writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sim/Game.h"
#include "sim/PageLayout.h"
#include "sim/Render.h"
#include "PoppitSimProcess.h"

namespace zamfor::sim {
namespace {

TEST(PoppitSim, ShowsABrowserWindowWithAPageAreaOfTheGamesSize) {
    PoppitSim sim("--seed 5");
    ASSERT_TRUE(sim.started);
    ASSERT_NE(sim.page, nullptr);
    RECT rc;
    GetClientRect(sim.page, &rc);
    EXPECT_EQ(rc.right, kPageWidth);
    EXPECT_EQ(rc.bottom, kPageHeight);
    EXPECT_TRUE(sim.RecordHas("\"event\":\"game-start\""));
}

// At a display scale the page area is the minimum layout times the scale,
// below the scaled toolbar, and a click lands on what is drawn under it.
TEST(PoppitSim, AtADisplayScaleThePageAreaAndItsClicksScale) {
    PoppitSim sim("--seed 5 --scale 125");
    ASSERT_NE(sim.page, nullptr);
    RECT rc;
    GetClientRect(sim.page, &rc);
    EXPECT_EQ(rc.right, 1060);
    EXPECT_EQ(rc.bottom, 750);
    POINT corner{0, 0};
    MapWindowPoints(sim.page, sim.frame, &corner, 1);
    EXPECT_EQ(corner.y, ToolbarHeight(Browser::Chrome, 125));
    SimOptions o;
    o.seed = 5;
    const std::optional<Cell> poppable = Game(o).CurrentBoard().FirstPoppable();
    ASSERT_TRUE(poppable.has_value());
    const Point body = BodyCentre(poppable->row, poppable->col, false);
    SetForegroundWindow(sim.frame);
    sim.ClickPage({(2 * body.x + 1) * 5 / 8, (2 * body.y + 1) * 5 / 8});
    EXPECT_TRUE(sim.RecordHas("\"event\":\"pop\"")) << sim.record << ":\n" << ReadAll(sim.record);
}

TEST(PoppitSim, AClickSentWithSendInputPopsAGroup) {
    PoppitSim sim("--seed 5");
    ASSERT_NE(sim.page, nullptr);
    SimOptions o;
    o.seed = 5;
    const Game same(o);
    const std::optional<Cell> poppable = same.CurrentBoard().FirstPoppable();
    ASSERT_TRUE(poppable.has_value());
    const Cell target = *poppable;
    SetForegroundWindow(sim.frame);
    sim.ClickPage(BodyCentre(target.row, target.col, false));
    EXPECT_TRUE(sim.RecordHas("\"event\":\"pop\"")) << sim.record << ":\n" << ReadAll(sim.record);
}

TEST(PoppitSim, Ctrl0ResetsTheZoom) {
    PoppitSim sim("--zoom 125 --browser chrome");
    ASSERT_NE(sim.page, nullptr);
    SetForegroundWindow(sim.frame);
    sim.ClickPage({5, 5});  // gives the page the keyboard focus
    INPUT keys[4] = {};
    for (INPUT& k : keys) k.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_CONTROL;
    keys[1].ki.wVk = '0';
    keys[2].ki.wVk = '0';
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_CONTROL;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
    EXPECT_TRUE(sim.RecordHas("\"event\":\"zoom\",\"zoom\":100")) << ReadAll(sim.record);
}

TEST(PoppitSim, ADragUsesAPowerup) {
    PoppitSim sim("--seed 9");
    ASSERT_NE(sim.page, nullptr);
    SetForegroundWindow(sim.frame);
    sim.MoveTo(kFirstPowerupCentre);
    sim.Button(true);
    sim.MoveTo(BodyCentre(4, 4, false));
    sim.Button(false);
    EXPECT_TRUE(sim.RecordHas("\"event\":\"powerup\",\"game\":1,\"which\":1,\"cell\":[4,4]")) << ReadAll(sim.record);
}

TEST(PoppitSim, ResizingTheWindowResizesThePageArea) {
    PoppitSim sim("");
    ASSERT_NE(sim.page, nullptr);
    RECT before, page;
    GetWindowRect(sim.frame, &before);
    ASSERT_TRUE(SetWindowPos(sim.frame, nullptr, 0, 0, before.right - before.left + 52, before.bottom - before.top + 50,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER));
    GetClientRect(sim.page, &page);
    EXPECT_EQ(page.right, kPageWidth + 52);
    EXPECT_EQ(page.bottom, kPageHeight + 50);
}

TEST(PoppitSim, OtherBrowsersWindowClasses) {
    const std::pair<const char*, const char*> browsers[] = {{"firefox", "MozillaWindowClass"}, {"ie", "IEFrame"}};
    for (const auto& [name, cls] : browsers) {
        PoppitSim sim(std::string("--browser ") + name, cls);
        EXPECT_NE(sim.page, nullptr) << name;
    }
}

// The infobar slides in on its own time: the page area moves down by its
// height and gets as much shorter, as a browser's does.
TEST(PoppitSim, TheInfobarPushesThePageAreaDown) {
    PoppitSim sim("--infobar 200");
    ASSERT_NE(sim.page, nullptr);
    auto pageTop = [&] {
        POINT page{0, 0}, frame{0, 0};
        ClientToScreen(sim.page, &page);
        ClientToScreen(sim.frame, &frame);
        return page.y - frame.y;
    };
    for (int i = 0; i < 200 && pageTop() == kToolbarHeight; ++i) Sleep(25);
    EXPECT_EQ(pageTop(), kToolbarHeight + InfobarHeight());
    RECT rc;
    GetClientRect(sim.page, &rc);
    EXPECT_EQ(rc.bottom, kPageHeight - InfobarHeight());
}

}  // namespace
}  // namespace zamfor::sim
