// Window timers and posted commands reach a real window procedure from the
// pumped wait, and the program finds the files beside its executable.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "input/WindowUtil.h"
#include "platform/ModulePath.h"
#include "platform/win32/Win32Desktop.h"

namespace zamfor {
namespace {

// A message-only window has no frame or picture: nothing for Xvfb to draw.
struct Listener {
    std::vector<std::string> log;
    HWND hwnd = nullptr;

    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
        auto* self = reinterpret_cast<Listener*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        if (message == WM_NCCREATE) {
            self = static_cast<Listener*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
            SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        if (self && message == WM_TIMER) self->log.push_back("timer " + std::to_string(wParam));
        if (self && message == WM_COMMAND) self->log.push_back("command " + std::to_string(LOWORD(wParam)));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }

    Listener() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZamforPumpListener";
        RegisterClassA(&wc);  // fails harmlessly when already registered
        hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
    }
    ~Listener() { DestroyWindow(hwnd); }
    WindowId Id() const { return reinterpret_cast<WindowId>(hwnd); }
};

TEST(MessagePump, SleepPumpingDeliversWindowTimersAndCommands) {
    Win32Desktop desktop;
    Listener listener;
    ASSERT_NE(listener.hwnd, nullptr);
    ASSERT_TRUE(desktop.SetTimer(listener.Id(), 104, 10));
    ASSERT_TRUE(PostMessageA(listener.hwnd, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0));
    SleepPumping(desktop, 100);
    ASSERT_FALSE(listener.log.empty());
    EXPECT_EQ(listener.log.front(), "command 1001");
    EXPECT_NE(std::find(listener.log.begin(), listener.log.end(), "timer 104"), listener.log.end());

    EXPECT_TRUE(desktop.KillTimer(listener.Id(), 104));
    EXPECT_FALSE(desktop.KillTimer(listener.Id(), 104));
    listener.log.clear();
    SleepPumping(desktop, 50);
    EXPECT_TRUE(listener.log.empty());
}

// A quit asked for during a long step is the program's to act on.
TEST(MessagePump, AQuitOutlastsThePumpedWait) {
    Win32Desktop desktop;
    Listener listener;
    ASSERT_NE(listener.hwnd, nullptr);
    ASSERT_TRUE(PostMessageA(listener.hwnd, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0));
    PostQuitMessage(7);
    SleepPumping(desktop, 30);
    EXPECT_EQ(listener.log, std::vector<std::string>{"command 1001"});
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST(MessagePump, TheApplicationDataFolderIsAFolder) {
    Win32Desktop desktop;
    const std::string folder = desktop.SHGetFolderPathW(kCsidlAppData);
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\');
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << folder;
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY) << folder;
}

TEST(MessagePump, FilesBesideTheExecutable) {
    Win32Desktop desktop;
    const std::string module = desktop.GetModuleFileNameW();
    ASSERT_FALSE(module.empty());
    EXPECT_NE(module.find("seam_win_tests.exe"), std::string::npos) << module;
    const std::string ini = FileBesideExecutable(desktop, "Quellon.ini");
    EXPECT_EQ(ini, module.substr(0, module.rfind('\\') + 1) + "Quellon.ini");
}

}  // namespace
}  // namespace zamfor
