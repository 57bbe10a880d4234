// The main window without a game: the controller on its timers, Collapse and
// Expand, the menu's commands, the bug report and the ways the window ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>

#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "resource.h"
#include "ui/MainWindowLayout.h"
#include "ui/win32/SkinIds.h"

namespace zamfor {
namespace {

using testing::MainWindowHarness;
using testing::PrintClient;
using testing::ResourcePixels;

// Each test gets a fresh window; the ASSERT in SetUp stops the test when the window cannot be
// created.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(w.Open()); }
    MainWindowHarness w;
};

using testing::AsClientRect;

TEST_F(MainWindowTest, TheControllerRunsOnTheWindowsTimers) {
    char caption[64] = {};
    GetWindowTextA(w.hwnd, caption, sizeof caption);
    // The 64-byte buffer holds the whole caption.
    EXPECT_STREQ(caption, "Zamfor 7.6 - Pogo version");
    EXPECT_EQ(w.window->PaneText(kGamesPane), "Games: 0");
    EXPECT_EQ(w.window->PaneText(kPerfectPane), "Perfect: 0");
    // The big icon the window answers with must be the one it holds.
    EXPECT_EQ(SendMessageA(w.hwnd, WM_GETICON, ICON_BIG, 0), LRESULT(w.window->WindowIcon()));
    ASSERT_NE(w.window->WindowIcon(), nullptr);
    // No browser shows the game: the monitoring tick says so.
    EXPECT_TRUE(w.PumpUntil([&] { return w.window->PaneText(kStatusPane) == "Game Not Found"; }, 5000));
}

// Each case has its own folder and harness, so no settings carry over between cases.
TEST(MainWindowStart, TheSettingsFilePlacesTheWindowAndChoosesTheStartUpSound) {
    struct Case {
        const char* file;
        bool topmost;
        const char* sound;  // beside the program, or none
    };
    // The last case has no GENERAL section yet expects topmost, so the window defaults to on top,
    // and an empty SoundFile plays nothing though the start sound is on.
    const Case cases[] = {
        {"[GENERAL]\r\nAlwaysOnTop:=0\r\n", false, nullptr},
        {"[GENERAL]\r\nAlwaysOnTop:=1\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=chime.wav\r\n", true,
         "chime.wav"},
        {"[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=\r\n", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing::TempFolder folder;
        testing::WriteText(folder.File("Quellon.ini"), c.file);
        MainWindowHarness w;
        // Set before Open, because the settings are read while the window is created.
        w.desktop.exePath = folder.File("Zamfor.exe");
        ASSERT_TRUE(w.Open());
        EXPECT_EQ((GetWindowLongA(w.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, c.topmost);
        EXPECT_TRUE(w.told.empty());  // every file within reach
        if (c.sound) {
            ASSERT_EQ(w.sounds.size(), 1u);
            // The sound's relative name comes back joined to the program's folder.
            EXPECT_EQ(w.sounds[0], folder.File(c.sound));
        } else {
            EXPECT_TRUE(w.sounds.empty());
        }
    }
}

// The copy beside the program says topmost and the user's copy says not, so a window that is not
// topmost has read the user's copy.
TEST(MainWindowStart, TheUsersCopyOfTheSettingsIsReadBeforeTheFileBesideTheProgram) {
    testing::TempFolder program;
    testing::TempFolder appData;
    testing::WriteText(program.File("Quellon.ini"), "[GENERAL]\r\nAlwaysOnTop:=1\r\n");
    ASSERT_TRUE(CreateDirectoryA(appData.File("Zamfor").c_str(), nullptr));
    const std::string userCopy = appData.File("Zamfor\\Quellon.ini");
    testing::WriteText(userCopy, "[GENERAL]\r\nAlwaysOnTop:=0\r\n");
    {
        // The harness lives in this block so the window is gone before its files are deleted
        // below.
        MainWindowHarness w;
        w.desktop.exePath = program.File("Zamfor.exe");
        w.desktop.appDataFolder = appData.Path();
        ASSERT_TRUE(w.Open());
        EXPECT_FALSE(GetWindowLongA(w.hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
        // The bug report carries the file that counts.
        w.window->SubmitBugReport();
        ASSERT_EQ(w.reports.size(), 1u);
        EXPECT_EQ(w.reports[0].settingsText, "[GENERAL]\r\nAlwaysOnTop:=0\r\n");
    }
    // The file goes first because RemoveDirectoryA fails on a folder that is not empty.
    DeleteFileA(userCopy.c_str());
    RemoveDirectoryA(appData.File("Zamfor").c_str());
}

TEST_F(MainWindowTest, CollapseThenExpandRestoresEveryPositionAndText) {
    // The first four are checked to move up on collapse; the board display and IDC_TEST are
    // checked only on the way back.
    constexpr std::array<int, 6> kControls{IDC_AUTOPLAY, IDC_SHOW_HINT, IDC_PLAY_HINT, IDC_COLLAPSE, IDC_BOARD_DISPLAY,
                                           IDC_TEST};
    RECT windowBefore{};
    GetWindowRect(w.hwnd, &windowBefore);
    std::array<ClientRect, kControls.size()> before{};
    std::array<std::string, kControls.size()> textBefore;
    for (size_t i = 0; i < kControls.size(); ++i) {
        before[i] = w.ControlRect(kControls[i]);
        textBefore[i] = w.window->ItemText(kControls[i]);
    }
    // Index 3 is IDC_COLLAPSE.
    EXPECT_EQ(textBefore[3], "Collapse");

    w.Command(IDC_COLLAPSE);
    RECT windowCollapsed{};
    GetWindowRect(w.hwnd, &windowCollapsed);
    // Collapsing takes kCollapseHeight off the bottom while the top and width stay.
    EXPECT_EQ(windowCollapsed.bottom, windowBefore.bottom - kCollapseHeight);
    EXPECT_EQ(windowCollapsed.top, windowBefore.top);
    EXPECT_EQ(windowCollapsed.right - windowCollapsed.left, windowBefore.right - windowBefore.left);
    for (size_t i = 0; i < 4; ++i) {
        const ClientRect moved = w.ControlRect(kControls[i]);
        EXPECT_EQ(moved.top, before[i].top - kCollapseHeight) << kControls[i];
        EXPECT_EQ(moved.left, before[i].left) << kControls[i];
    }
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w.hwnd, IDC_BOARD_DISPLAY)));
    EXPECT_EQ(w.window->ItemText(IDC_COLLAPSE), "Expand");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(w.hwnd, IDC_SHOW_HINT)));
    EXPECT_FALSE(w.window->Expanded());
    EXPECT_EQ(PrintClient(w.window->collapseButton.Hwnd()), ResourcePixels(IDB_EXPAND));
    // The panes hang from the bottom edge and go up with it.
    RECT client{};
    GetClientRect(w.hwnd, &client);
    // After collapsing, the status pane still sits 2 pixels above the client area's bottom.
    EXPECT_EQ(w.window->PaneRectangles()[kStatusPane].bottom, client.bottom - 2);

    // The same command expands again.
    w.Command(IDC_COLLAPSE);
    RECT windowAfter{};
    GetWindowRect(w.hwnd, &windowAfter);
    // Compared as ClientRect so PrintTo shows both rectangles on failure.
    EXPECT_EQ(AsClientRect(windowAfter), AsClientRect(windowBefore));
    for (size_t i = 0; i < kControls.size(); ++i) {
        EXPECT_EQ(w.ControlRect(kControls[i]), before[i]) << kControls[i];
        EXPECT_EQ(w.window->ItemText(kControls[i]), textBefore[i]) << kControls[i];
    }
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(w.hwnd, IDC_BOARD_DISPLAY)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(w.hwnd, IDC_SHOW_HINT)));
    EXPECT_TRUE(w.window->Expanded());
    EXPECT_EQ(PrintClient(w.window->collapseButton.Hwnd()), ResourcePixels(IDB_COLLAPSE));
}

TEST_F(MainWindowTest, ShowHintStaysGreyWhileAutomaticPlayRunsAcrossCollapseAndExpand) {
    struct Case {
        const char* what;
        bool onAtCollapse, onAtExpand, showHintAfterExpand;
    };
    // Show Hint comes back on expanding only when automatic play is off at that moment.
    const Case cases[] = {
        {"running throughout", true, true, false},
        {"stopped while collapsed", true, false, true},
        {"started while collapsed", false, true, false},
        {"never running", false, false, true},
    };
    HWND showHint = GetDlgItem(w.hwnd, IDC_SHOW_HINT);
    // The controller's own switch sets the flag and the look together.
    const auto setAutoPlay = [&](bool on) {
        w.process.flags.autoPlayOn = on;
        w.window->SetAutoPlayLook(on);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setAutoPlay(c.onAtCollapse);
        w.Command(IDC_COLLAPSE);
        // Collapsing greys Show Hint whatever automatic play is doing.
        EXPECT_FALSE(IsWindowEnabled(showHint));
        setAutoPlay(c.onAtExpand);
        // Changing automatic play while collapsed must not wake Show Hint.
        EXPECT_FALSE(IsWindowEnabled(showHint));
        w.Command(IDC_COLLAPSE);
        EXPECT_EQ(bool(IsWindowEnabled(showHint)), c.showHintAfterExpand);
        // Each case ends expanded with automatic play off, so the next starts alike.
        setAutoPlay(false);
    }
}

TEST_F(MainWindowTest, TheMenusOpenTheirPagesAndTheSilentCommandsDoNothing) {
    struct Case {
        int command;
        const char* page;  // none for a command that opens nothing
    };
    const Case cases[] = {
        {ID_ROOM_POGO, "https://www.pogo.com/games/poppithd_h5"},
        {ID_ROOM_TEENS, "https://www.pogo.com/games/poppit?tab=teens"},
        {ID_ROOM_20S, "https://www.pogo.com/games/poppit?tab=20s"},
        {ID_ROOM_30S, "https://www.pogo.com/games/poppit?tab=30s"},
        {ID_ROOM_40S, "https://www.pogo.com/games/poppit?tab=40s"},
        {ID_ROOM_50, "https://www.pogo.com/games/poppit?tab=50"},
        {ID_FACEBOOK_BOOKMARK, "https://apps.facebook.com/pogogames/bookmark?count=0"},
        {ID_NOTHING_1, nullptr},
        {ID_NOTHING_2, nullptr},
        {IDC_TEST, nullptr},
    };
    for (const Case& c : cases) {
        // Cleared per case so each command is judged on its own pages.
        w.pages.clear();
        w.Command(c.command);
        if (c.page) {
            ASSERT_EQ(w.pages.size(), 1u) << c.command;
            EXPECT_EQ(w.pages[0], c.page);
        } else {
            EXPECT_TRUE(w.pages.empty()) << c.command;
        }
    }
    // None of the commands closed the window.
    EXPECT_TRUE(IsWindow(w.hwnd));
    // The menu bar carries the commands.
    HMENU menu = GetMenu(w.hwnd);
    ASSERT_NE(menu, nullptr);
    char text[64] = {};
    // MF_BYCOMMAND finds the item by its command id within the menu's submenus, and the call
    // returns the count of characters copied.
    EXPECT_GT(GetMenuStringA(menu, ID_ROOM_POGO, text, sizeof text, MF_BYCOMMAND), 0);
    EXPECT_STREQ(text, "Pogo");
}

TEST_F(MainWindowTest, ABugReportBeforeAnyGameLeavesPane3EmptyUntilItReturns) {
    w.Command(ID_SUBMIT_BUG_REPORT);
    ASSERT_EQ(w.reports.size(), 1u);
    // Every field is checked because no game has been found yet: no game window, no screen state
    // and nothing in the report pane during the call.
    EXPECT_EQ(w.reports[0].topic, "hlpmenu");
    EXPECT_EQ(w.reports[0].gameWindow, nullptr);
    EXPECT_EQ(w.reports[0].reportPaneMeanwhile, "");
    EXPECT_EQ(w.reports[0].screenState, 0);
    EXPECT_EQ(w.window->PaneText(kReportPane), " ");
}

TEST(MainWindowEnd, EscapeAndTheCloseBoxEndTheWindow) {
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        // A new harness each pass, since the window ends.
        MainWindowHarness w;
        ASSERT_TRUE(w.Open());
        if (escape) {
            // The dialog manager turns the key into Cancel, as a modal run's loop does.
            MSG key{GetDlgItem(w.hwnd, IDC_SHOW_HINT), WM_KEYDOWN, VK_ESCAPE, 0x00010001, GetTickCount(), {}};
            // IsDialogMessageA handles the key at once instead of it going through the queue.
            IsDialogMessageA(w.hwnd, &key);
        } else {
            // The dialog answers the close box by posting Cancel to itself.
            SendMessageA(w.hwnd, WM_CLOSE, 0, 0);
        }
        // The end comes through posted messages, so the test pumps until the handle is dead.
        EXPECT_TRUE(w.PumpUntil([&] { return !IsWindow(w.hwnd); }, 5000));
        // The wrapper forgets its handle once the window is destroyed.
        EXPECT_EQ(w.window->Hwnd(), nullptr);
    }
}

}  // namespace
}  // namespace zamfor
