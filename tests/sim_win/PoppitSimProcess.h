// PoppitSim.exe started as its own process for a test (POPPITSIM_EXE names
// it): its windows, its record, and real mouse input at its page area.
#pragma once

#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Types.h"
#include "BuildPaths.h"

namespace zamfor::sim {

// Wine runs Windows programs with the build's Unix paths; give them a drive.
inline std::string WindowsPath(std::string p) {
    if (!p.empty() && p[0] == '/') p = "Z:" + p;
    for (char& c : p)
        if (c == '/') c = '\\';
    return p;
}

inline std::string ReadAll(const std::string& path) {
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
        std::string cmd = std::string("\"").append(WindowsPath(POPPITSIM_EXE)).append("\" --pos 0,0 --record \"");
        cmd.append(record).append("\" ").append(args);
        STARTUPINFOA si{};
        si.cb = sizeof si;
        started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
        // Polled often: the windows come up within a fraction of a second.
        // They exist before they are shown, and input sent before then goes
        // to whatever lies below; so wait until the page is what the mouse
        // would hit.
        for (int i = 0; started && i < 3000 && !PageIsShown(); ++i) {
            Sleep(10);
            if (!frame) frame = FindWindowA(frameClass, nullptr);
            if (frame && !page) page = FindWindowExA(frame, nullptr, "Chrome_RenderWidgetHostHWND", nullptr);
        }
        if (!PageIsShown()) page = nullptr;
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
        SendAt(s, 0);
        pointer_ = s;
        // The system maps the scaled position back; wait until the cursor is
        // there (or one pixel short) before the next input.
        for (int i = 0; i < 200; ++i) {
            POINT at;
            if (GetCursorPos(&at) && s.x - at.x <= 1 && s.x - at.x >= 0 && s.y - at.y <= 1 && s.y - at.y >= 0) break;
            Sleep(5);
        }
    }
    // The press or release names the point of the last move, as Zamfor's own
    // do: under Wine the game's process may replay an older pointer motion
    // meanwhile, and a bare press would land where that put the cursor.
    void Button(bool down) {
        SendAt(pointer_, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        // Once the button state shows the press, the system has queued it,
        // and later input queues behind it.
        for (int i = 0; i < 200 && (GetAsyncKeyState(VK_LBUTTON) < 0) != down; ++i) Sleep(5);
    }
    void ClickPage(Point p) {
        MoveTo(p);
        Button(true);
        Button(false);
    }

    static void SendAt(POINT s, DWORD buttons) {
        const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = LONG(s.x * 65535 / (w - 1));
        in.mi.dy = LONG(s.y * 65535 / (h - 1));
        in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | buttons;
        SendInput(1, &in, sizeof(INPUT));
    }

    bool PageIsShown() const {
        RECT rc;
        if (!page || !IsWindowVisible(frame) || !GetClientRect(page, &rc)) return false;
        POINT middle{rc.right / 2, rc.bottom / 2};
        ClientToScreen(page, &middle);
        return WindowFromPoint(middle) == page;
    }

    std::string record;
    PROCESS_INFORMATION pi{};
    bool started = false;
    HWND frame = nullptr;
    HWND page = nullptr;

private:
    POINT pointer_{};  // the screen point of the last move
};

}  // namespace zamfor::sim
