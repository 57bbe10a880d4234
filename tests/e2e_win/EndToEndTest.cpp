// Zamfor.exe beside PoppitSim.exe, each its own process, driven as a user
// drives them: the cursor moved onto Zamfor's buttons and clicked. The game's
// record says what was played; Zamfor's panes, which are painted rather than
// controls, are read from the bug report that the user can save.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Driver.h"
#include "PageLayout.h"

namespace zamfor::e2e {
namespace {

using sim::ReadAll;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(game.page, nullptr);
        ASSERT_TRUE(game.RecordHas("\"event\":\"game-start\""));
        ASSERT_TRUE(zamfor.Start());
        // Left where the system puts it, always on top, Zamfor's window lies
        // over the board's first columns, as on most first starts.
        ASSERT_TRUE(ZamforOverTheBoard());
        // Zamfor finds the game, resets its zoom and sizes its page area to
        // 848 x 600 once the user has it in front.
        ASSERT_TRUE(BringGameToFrontAndWaitForFit(game, 60000)) << ReadAll(game.record);
        // It has stepped aside, and the board shows in its window.
        ASSERT_TRUE(WaitFor([&] { return !ZamforOverTheBoard(); }, 10000));
        ASSERT_TRUE(WaitForBoardShown(zamfor.window, 30000));
    }
    // Zamfor's window at one of the board's cells.
    bool ZamforOverTheBoard() {
        for (int row = 0; row < sim::kRows; ++row)
            for (int col = 0; col < sim::kColumns; ++col) {
                const Point body = sim::BodyCentre(row, col, false);
                POINT p{body.x, body.y};
                ClientToScreen(game.page, &p);
                if (GetAncestor(WindowFromPoint(p), GA_ROOT) == zamfor.window) return true;
            }
        return false;
    }
    // Zoomed as a player might have left the browser, where the game opens by itself, under Zamfor's window where that opens.
    sim::PoppitSim game{"--pos 40,20 --seed 7 --zoom 110 --rise 0 --button-delay 0 --loading 200"};
    ZamforProcess zamfor{kQuickSettings};
};

TEST_F(EndToEnd, AutoPlayPlaysWholeGamesAndThePanesCountThemAsTheGameDoes) {
    const DWORD start = GetTickCount();
    ASSERT_TRUE(PressAutoPlay(zamfor.window, game));
    // Two games over, and the third begun: Zamfor has seen Play Again twice.
    ASSERT_TRUE(WaitFor([&] { return Count(ReadAll(game.record), "\"event\":\"game-start\"") >= 3; }, 400000))
        << ReadAll(game.record);
    ASSERT_TRUE(StopAutoPlay(zamfor.window));
    std::printf("three games begun in %lu ms\n", GetTickCount() - start);

    const std::string record = ReadAll(game.record);

    const int games = CountEvents(record, "game-over");
    const int cleared = CountEvents(record, "board-cleared");
    std::printf("games %d, cleared %d, pops %d, duds %d, misses %d, powerups missed %d\n", games, cleared,
                CountEvents(record, "pop"), CountEvents(record, "dud"), CountEvents(record, "miss"),
                CountEvents(record, "powerup-missed"));
    EXPECT_GE(games, 2);
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
    EXPECT_EQ(CountEvents(record, "powerup-missed"), 0) << record;

    const std::string report = zamfor.SaveBugReport();
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(Pane(report, kGamesPane), "Games: " + std::to_string(games)) << report;
    EXPECT_EQ(Pane(report, kPerfectPane), "Perfect: " + std::to_string(cleared)) << report;
    // The board picture beside it, a bitmap file.
    EXPECT_EQ(ReadAll(zamfor.dir + "\\Zamfor-bug-report.bmp").substr(0, 2), "BM");
}

TEST_F(EndToEnd, PlayHintPlaysOneMove) {
    ClickControl(GetDlgItem(zamfor.window, kPlayHintButton));
    ASSERT_TRUE(WaitFor([&] { return CountEvents(ReadAll(game.record), "pop") >= 1; }, 30000))
        << ReadAll(game.record);
    // Time for a second move, had one been coming.
    Pause(5000);
    const std::string record = ReadAll(game.record);
    EXPECT_EQ(CountEvents(record, "pop"), 1) << record;
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
}

TEST_F(EndToEnd, HoldingTheButtonStillStopsAutoPlay) {
    ASSERT_TRUE(PressAutoPlay(zamfor.window, game));
    // Held on Zamfor's board picture, where a press does nothing else.
    RECT r{};
    GetWindowRect(GetDlgItem(zamfor.window, kBoardDisplay), &r);
    const POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    MouseButton(at, true);
    Pause(4500);
    const int popsHeld = CountEvents(ReadAll(game.record), "pop");
    MouseButton(at, false);
    // Nothing more is played once the button is let go.
    Pause(5000);
    const std::string record = ReadAll(game.record);
    EXPECT_EQ(CountEvents(record, "pop"), popsHeld) << record;
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
}

TEST_F(EndToEnd, ShowHintDrawsTheArrowAndClicksNothing) {
    HWND display = GetDlgItem(zamfor.window, kBoardDisplay);
    const std::vector<uint32_t> before = WindowPixels(display);
    ClickControl(GetDlgItem(zamfor.window, kShowHintButton));
    EXPECT_TRUE(WaitFor([&] { return WindowPixels(display) != before; }, 10000));
    const std::string record = ReadAll(game.record);
    EXPECT_EQ(CountEvents(record, "pop"), 0);
    EXPECT_EQ(CountEvents(record, "miss"), 0);
}

TEST_F(EndToEnd, ClosingTheGameDuringAutoPlayLeavesZamforLookingForIt) {
    ASSERT_TRUE(PressAutoPlay(zamfor.window, game));
    ASSERT_TRUE(WaitFor([&] { return CountEvents(ReadAll(game.record), "pop") >= 3; }, 60000));
    RECT frame{};
    GetWindowRect(game.frame, &frame);
    PostMessageA(game.frame, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForSingleObject(game.pi.hProcess, 10000), WAIT_OBJECT_0);
    // Where the game was, a window of our own that would feel any click.
    ClickCatcher catcher(frame);
    ClickCatcher::clicks = 0;
    const std::string report = [&] {
        std::string text;
        WaitFor([&] {
            text = zamfor.SaveBugReport();
            return Pane(text, kStatusPane) == "Game Not Found";
        }, 30000);
        return text;
    }();
    EXPECT_EQ(Pane(report, kStatusPane), "Game Not Found") << report;
    Pause(2000);
    EXPECT_EQ(ClickCatcher::clicks, 0);
}

TEST_F(EndToEnd, TheTrayHidesAndRestoresAndItsExitEndsTheProcess) {
    HWND w = zamfor.window;
    PostMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // The window hides, then its icon comes; restored, the icon goes.
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(w); }, 5000));
    EXPECT_TRUE(WaitFor([&] { return IconShown(w); }, 5000));
    PostMessageA(w, kTrayCallback, 1, WM_LBUTTONDBLCLK);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(w) && !IsIconic(w); }, 5000));
    EXPECT_TRUE(WaitFor([&] { return !IconShown(w); }, 5000));

    // Hidden again; then Exit from the icon's menu.
    PostMessageA(w, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(w) && IconShown(w); }, 5000));
    PostMessageA(w, kTrayCallback, 1, WM_RBUTTONDOWN);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (menu = FindWindowA("#32768", nullptr)) && IsWindowVisible(menu); }, 5000));
    // Nothing is selected when it opens: Up takes the last item, "Exit".
    for (const WPARAM key : {WPARAM(VK_UP), WPARAM(VK_RETURN)}) {
        PostMessageA(menu, WM_KEYDOWN, key, 0);
        PostMessageA(menu, WM_KEYUP, key, 0);
    }
    const DWORD exitStart = GetTickCount();
    ASSERT_TRUE(zamfor.Exited(10000));
    std::printf("the process ended %lu ms after Exit\n", GetTickCount() - exitStart);
    EXPECT_FALSE(IconShown(w));
}

TEST_F(EndToEnd, TheCloseBoxDuringAutoPlayEndsTheProcessAtOnce) {
    ASSERT_TRUE(PressAutoPlay(zamfor.window, game));
    ASSERT_TRUE(WaitFor([&] { return CountEvents(ReadAll(game.record), "pop") >= 2; }, 60000));
    const DWORD exitStart = GetTickCount();
    PostMessageA(zamfor.window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(zamfor.Exited(10000));
    std::printf("the process ended %lu ms after the close box\n", GetTickCount() - exitStart);
}

TEST_F(EndToEnd, ASecondStartIsASecondIndependentCopy) {
    ZamforProcess second{kQuickSettings};
    ASSERT_TRUE(second.Start());
    EXPECT_NE(second.window, zamfor.window);
    EXPECT_TRUE(IsWindowVisible(second.window));
    EXPECT_TRUE(IsWindowVisible(zamfor.window));
    PostMessageA(second.window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(second.Exited(10000));
    EXPECT_FALSE(zamfor.Exited(0));
}

// Before it finds a game, Zamfor's display shows its logo, which must not
// pass for a board.
TEST(EndToEndWithoutAGame, TheDisplayShowsTheLogoAndNoBoard) {
    ZamforProcess zamfor{kQuickSettings};
    ASSERT_TRUE(zamfor.Start());
    const Pixels skin = ZamforSkin();
    ASSERT_FALSE(skin.bits.empty());
    const HWND display = GetDlgItem(zamfor.window, kBoardDisplay);
    EXPECT_TRUE(WaitFor([&] { return ShareUnlikeTheSkin(ScreenPixels(display), skin) == 0; }, 10000));
    EXPECT_FALSE(ShowsBoard(ScreenPixels(display), skin));
    EXPECT_FALSE(WaitForBoardShown(zamfor.window, 3000));
}

}  // namespace
}  // namespace zamfor::e2e
