// Minimising into the notification area and back, and leaving from there.
// Whether the icon is shown is asked of the tray itself: changing an icon
// succeeds only while it is there.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "resource.h"

namespace zamfor {
namespace {

using testing::MainWindowHarness;

class Tray : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(w.Open()); }

    bool IconShown() {
        NOTIFYICONDATAA probe{};
        probe.cbSize = sizeof probe;
        probe.hWnd = w.hwnd;
        probe.uID = 1;
        return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
    }
    void Minimise() { SendMessageA(w.hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0); }
    // Minimised and then, with the setting on, hidden by timer 103.
    bool HiddenInTray() {
        return w.PumpUntil([&] { return !IsWindowVisible(w.hwnd); }, 5000) && IconShown();
    }

    // Pumps until timer 103 has reached the window; false after 5 s. The pump
    // itself may take the message from the queue, so it is watched with a
    // hook on every message this thread takes, not by a peek of its own.
    bool TrayTimerHandled() {
        trayTimerTaken = false;
        const HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, WatchForTrayTimer, nullptr, GetCurrentThreadId());
        if (hook == nullptr) return false;
        w.PumpUntil([] { return trayTimerTaken; }, 5000);
        UnhookWindowsHookEx(hook);
        return trayTimerTaken;
    }
    static LRESULT CALLBACK WatchForTrayTimer(int code, WPARAM removed, LPARAM message) {
        const MSG* m = reinterpret_cast<const MSG*>(message);
        if (code == HC_ACTION && removed == PM_REMOVE && m->message == WM_TIMER && m->wParam == 103)
            trayTimerTaken = true;
        return CallNextHookEx(nullptr, code, removed, message);
    }
    static inline bool trayTimerTaken = false;

    MainWindowHarness w;
};

TEST_F(Tray, WithTheSettingOffMinimisingLeavesTheWindowOnTheTaskbar) {
    w.process.settings.MinimizeToTray = false;
    Minimise();
    EXPECT_TRUE(IsIconic(w.hwnd));
    w.PumpUntil([] { return false; }, 400);
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    EXPECT_FALSE(IconShown());
}

TEST_F(Tray, WithTheSettingOnTheWindowHidesAndADoubleClickOnTheIconBringsItBack) {
    w.process.settings.MinimizeToTray = true;
    Minimise();
    // The default minimise comes first; the window leaves 100 ms later.
    EXPECT_TRUE(IsIconic(w.hwnd));
    ASSERT_TRUE(HiddenInTray());
    EXPECT_STREQ(w.window->Tray()->Data().szTip, "Zamfor");

    SendMessageA(w.hwnd, WM_USER + 25, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    EXPECT_FALSE(IsIconic(w.hwnd));
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(GetForegroundWindow(), w.hwnd);
}

TEST_F(Tray, OtherIconsAndOtherClicksLeaveTheWindowHidden) {
    w.process.settings.MinimizeToTray = true;
    Minimise();
    ASSERT_TRUE(HiddenInTray());
    SendMessageA(w.hwnd, WM_USER + 25, 2, WM_LBUTTONDBLCLK);
    SendMessageA(w.hwnd, WM_USER + 25, 1, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(w.hwnd));
    EXPECT_TRUE(IconShown());
    // "Restore" shows it without the double click's foreground.
    w.Command(ID_RESTORE_FROM_TRAY);
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    EXPECT_FALSE(IconShown());
}

TEST_F(Tray, ExitFromTheIconsMenuRemovesTheIconAndClosesTheWindow) {
    w.process.settings.MinimizeToTray = true;
    Minimise();
    ASSERT_TRUE(HiddenInTray());
    // The menu opens with nothing selected: Up takes its last item, "Exit".
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) PostMessageA(w.hwnd, message, VK_UP, 0);
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) PostMessageA(w.hwnd, message, VK_RETURN, 0);
    const HWND window = w.hwnd;
    SendMessageA(window, WM_USER + 25, 1, WM_RBUTTONDOWN);
    ASSERT_TRUE(w.PumpUntil([&] { return !IsWindow(window); }, 5000));
    NOTIFYICONDATAA probe{};
    probe.cbSize = sizeof probe;
    probe.hWnd = window;
    probe.uID = 1;
    EXPECT_FALSE(Shell_NotifyIconA(NIM_MODIFY, &probe));
}

// Explorer starting again has lost every icon and says so to every window.
TEST_F(Tray, AfterExplorerRestartsTheIconIsAddedAgain) {
    const UINT taskbarCreated = RegisterWindowMessageA("TaskbarCreated");
    ASSERT_NE(taskbarCreated, 0u);
    // Shown, the window has no icon to restore.
    SendMessageA(w.hwnd, taskbarCreated, 0, 0);
    EXPECT_FALSE(IconShown());

    w.process.settings.MinimizeToTray = true;
    Minimise();
    ASSERT_TRUE(HiddenInTray());
    NOTIFYICONDATAA lost{};
    lost.cbSize = sizeof lost;
    lost.hWnd = w.hwnd;
    lost.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_DELETE, &lost));
    SendMessageA(w.hwnd, taskbarCreated, 0, 0);
    EXPECT_TRUE(IconShown());
    EXPECT_FALSE(IsWindowVisible(w.hwnd));
    // And it still brings the window back.
    SendMessageA(w.hwnd, WM_USER + 25, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    EXPECT_FALSE(IconShown());
}

// Wine refuses to add an icon that is there already: an icon of the window's
// own number, added behind its back, makes the tray refuse it.
TEST_F(Tray, WhenTheTrayRefusesTheIconTheWindowStaysOnTheTaskbar) {
    NOTIFYICONDATAA taken{};
    taken.cbSize = sizeof taken;
    taken.hWnd = w.hwnd;
    taken.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconA(NIM_ADD, &taken));
    w.process.settings.MinimizeToTray = true;
    Minimise();
    ASSERT_TRUE(TrayTimerHandled());
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    EXPECT_TRUE(IsIconic(w.hwnd));
    EXPECT_FALSE(w.window->Tray()->Shown());
    Shell_NotifyIconA(NIM_DELETE, &taken);
}

// Explorer announces a new taskbar also when the display's scale changed or a
// remote session connected, and keeps the icon: adding it again fails, and
// the window stays in the tray behind the icon it has.
TEST_F(Tray, ANewTaskbarThatKeptTheIconLeavesTheWindowInTheTray) {
    w.process.settings.MinimizeToTray = true;
    Minimise();
    ASSERT_TRUE(HiddenInTray());
    SendMessageA(w.hwnd, RegisterWindowMessageA("TaskbarCreated"), 0, 0);
    EXPECT_FALSE(IsWindowVisible(w.hwnd));
    EXPECT_TRUE(IconShown());
    EXPECT_TRUE(w.window->Tray()->Shown());
    // And the icon still brings the window back.
    SendMessageA(w.hwnd, WM_USER + 25, 1, WM_LBUTTONDBLCLK);
    EXPECT_TRUE(IsWindowVisible(w.hwnd));
    EXPECT_FALSE(IconShown());
}

TEST_F(Tray, TheCloseBoxRemovesTheIconToo) {
    w.process.settings.MinimizeToTray = true;
    Minimise();
    ASSERT_TRUE(HiddenInTray());
    const HWND window = w.hwnd;
    SendMessageA(window, WM_CLOSE, 0, 0);
    // The default close ends the dialog through a posted Cancel.
    EXPECT_TRUE(w.PumpUntil([&] { return !IsWindow(window); }, 5000));
    EXPECT_FALSE(IconShown());
}

}  // namespace
}  // namespace zamfor
