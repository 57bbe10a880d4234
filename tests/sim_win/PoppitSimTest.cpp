// PoppitSim.exe as a separate process: its windows, and real input sent with
// SendInput reaching the game, judged by the record it writes.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/Game.h"
#include "sim/PageLayout.h"
#include "sim/Render.h"

namespace zamfor::sim {
namespace {

// Wine runs Windows programs with the build's Unix paths; give them a drive.
std::string WindowsPath(std::string p) {
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PoppitSim {
public:
    explicit PoppitSim(const std::string& args, const char* frameClass = "Chrome_WidgetWin_1") {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        record = std::string(temp) + "poppitsim-test-" + std::to_string(GetCurrentProcessId()) + ".jsonl";
        DeleteFileA(record.c_str());
        std::string cmd = "\"" + WindowsPath(POPPITSIM_EXE) + "\" --pos 0,0 --record \"" + record + "\" " + args;
        STARTUPINFOA si{};
        si.cb = sizeof si;
        started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        // Polled often: the windows come up within a fraction of a second.
        for (int i = 0; started && i < 3000 && !page; ++i) {
            Sleep(10);
            frame = FindWindowA(frameClass, nullptr);
            if (frame) page = FindWindowExA(frame, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
        }
    }
    ~PoppitSim() {
        if (!started) return;
        if (frame) PostMessageA(frame, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        DeleteFileA(record.c_str());
    }
    // Waits until the record holds text, ten seconds at most.
    bool RecordHas(const std::string& text) {
        for (int i = 0; i < 1000; ++i) {
            if (ReadAll(record).find(text) != std::string::npos) return true;
            Sleep(10);
        }
        return false;
    }
    // Mouse input with SendInput at points of the page area.
    void MoveTo(Point p) {
        POINT s{p.x, p.y};
        ClientToScreen(page, &s);
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = LONG(s.x * 65535 / (w - 1));
        in.mi.dy = LONG(s.y * 65535 / (h - 1));
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &in, sizeof(INPUT));
        // The system maps the scaled position back; wait until the cursor is
        // there (or one pixel short) before the next input.
        for (int i = 0; i < 200; ++i) {
            POINT at;
            if (GetCursorPos(&at) && s.x - at.x <= 1 && s.x - at.x >= 0 && s.y - at.y <= 1 && s.y - at.y >= 0) break;
            Sleep(5);
        }
    }
    void Button(bool down) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
        SendInput(1, &in, sizeof(INPUT));
        // Once the button state shows the press, the system has queued it,
        // and later input queues behind it.
        for (int i = 0; i < 200 && (GetAsyncKeyState(VK_LBUTTON) < 0) != down; ++i) Sleep(5);
    }
    void ClickPage(Point p) {
        MoveTo(p);
        Button(true);
        Button(false);
    }

    std::string record;
    PROCESS_INFORMATION pi{};
    bool started = false;
    HWND frame = nullptr;
    HWND page = nullptr;
};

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
