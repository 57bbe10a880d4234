// Driving Zamfor.exe and PoppitSim.exe from outside, as a user does: the
// cursor moved onto a button and clicked, the bug report saved where the
// window suggests. Shared by the end-to-end tests and the demo's driver.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "../support_win/ReportLines.h"
#include "PoppitSimProcess.h"
#include "resource.h"
#include "ui/DisplayModel.h"
#include "BuildPaths.h"

namespace zamfor::e2e {

using sim::ReadAll;
using sim::WindowsPath;
using testing::ReportValue;

inline constexpr int kAutoPlayButton = 1003;
inline constexpr int kShowHintButton = 1004;
inline constexpr int kPlayHintButton = 1005;
inline constexpr int kBoardDisplay = 1009;
inline constexpr WPARAM kSubmitBugReport = 32777;
inline constexpr UINT kTrayCallback = WM_USER + 25;
// Zamfor's panes, numbered as its bug report numbers them.
inline constexpr int kStatusPane = 0;
inline constexpr int kGamesPane = 2;
inline constexpr int kPerfectPane = 5;

// Pumps the test's own windows meanwhile.
inline bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start >= timeoutMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

inline void Pause(DWORD ms) { WaitFor([] { return false; }, ms); }

// 32-bit pixels, rows top down.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bits;
    uint32_t At(int x, int y) const { return bits[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF; }
};

inline Pixels ReadBitmap(HDC dc, HBITMAP bitmap, int w, int h) {
    Pixels p{w, h, std::vector<uint32_t>(size_t(w) * size_t(h))};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    if (!GetDIBits(dc, bitmap, 0, UINT(h), p.bits.data(), &info, DIB_RGB_COLORS)) return {};
    return p;
}

// What a window shows on the screen, frame included: cut from the DC of the
// whole virtual screen, as Zamfor reads the game.
inline Pixels ScreenPixels(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return {};
    HDC source = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, source, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    Pixels p = ReadBitmap(memory, bitmap, w, h);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, source);
    return p;
}

inline std::vector<uint32_t> WindowPixels(HWND window) { return ScreenPixels(window).bits; }

// A plain window that counts the clicks it gets. Untitled, so Zamfor does
// not take it for a browser.
class ClickCatcher {
public:
    explicit ClickCatcher(const RECT& where) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN) ++clicks;
            return DefWindowProcA(w, m, wp, lp);
        };
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZamforE2EClickCatcher";
        wc.hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH));
        RegisterClassA(&wc);
        window = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, where.left, where.top,
                                 where.right - where.left, where.bottom - where.top, nullptr, nullptr,
                                 wc.hInstance, nullptr);
    }
    ~ClickCatcher() { DestroyWindow(window); }
    static inline int clicks = 0;
    HWND window;
};

inline int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

inline int CountEvents(const std::string& record, const char* event) {
    return Count(record, std::string("\"event\":\"") + event + "\"");
}

// Runs a program of the machine underneath Wine (Wine starts a Unix
// executable as it would a Windows one); false if it could not start it.
inline bool RunUnix(const std::string& commandLine) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string cmd = commandLine;
    if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    // Wine's handle of a Unix process tells neither its end nor its exit
    // code: give it the time it needs.
    WaitForSingleObject(pi.hProcess, 10000);
    Sleep(300);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return true;
}

// A window as the screen shows it, cut from the X screen by ImageMagick's
// import (the desktop's DC read from here came out blank under Wine), as a
// PNG at a path given as Z:\\...
inline bool SaveScreenshot(HWND window, const std::string& path) {
    RECT r{};
    GetWindowRect(window, &r);
    std::string unixPath = path.substr(path.rfind(':') + 1);
    for (char& c : unixPath)
        if (c == '\\') c = '/';
    return RunUnix("Z:\\usr\\bin\\import -window root -crop " + std::to_string(r.right - r.left) + "x" +
                   std::to_string(r.bottom - r.top) + "+" + std::to_string(r.left) + "+" + std::to_string(r.top) +
                   " " + unixPath);
}

// The cursor onto a screen point, then a click, as a hand on the mouse does:
// through the X server with xdotool, for under Wine a click that SendInput
// makes on another process's button did not press it.
inline void ClickScreen(POINT s) {
    if (!RunUnix("Z:\\usr\\bin\\xdotool mousemove " + std::to_string(s.x) + " " + std::to_string(s.y) +
                 " sleep 0.1 click 1"))
        std::fprintf(stderr, "xdotool did not start: the click at %ld,%ld was not made\n", s.x, s.y);
}

// The left button pressed at a screen point (down true) or let go there.
inline void MouseButton(POINT s, bool down) {
    RunUnix("Z:\\usr\\bin\\xdotool mousemove " + std::to_string(s.x) + " " + std::to_string(s.y) +
            (down ? " mousedown 1" : " mouseup 1"));
}

// The window brought to the front by its caption first, as a user does with a
// window behind another: under Wine without a window manager, a first click
// on a button of a window in the back was seen to go unanswered.
// Until it is in front the caption is clicked again every two seconds, as in
// BringGameToFrontAndWaitForFit: on a busy machine one click and a short wait
// left the window behind, and the button's click went unanswered.
inline void ClickControl(HWND control) {
    const HWND top = GetAncestor(control, GA_ROOT);
    DWORD lastClick = 0;
    WaitFor([&] {
        if (GetForegroundWindow() == top) return true;
        if (lastClick == 0 || GetTickCount() - lastClick > 2000) {
            RECT frame{};
            GetWindowRect(top, &frame);
            ClickScreen(POINT{(frame.left + frame.right) / 2,
                              frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
            lastClick = GetTickCount();
        }
        return false;
    }, 30000);
    RECT r{};
    GetWindowRect(control, &r);
    ClickScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

// Automatic play stopped while it plays. Zamfor parks the pointer after each
// move, so a click made with the pointer (xdotool moves, waits a moment,
// clicks) can land on the parking point, on the game; on a player's PC the
// hand meets the same race. The button's own notification goes to the
// window instead, and is handled before this returns.
inline bool StopAutoPlay(HWND zamfor) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(zamfor, WM_COMMAND, MAKEWPARAM(kAutoPlayButton, BN_CLICKED),
                               LPARAM(GetDlgItem(zamfor, kAutoPlayButton)), SMTO_ABORTIFHUNG, 10000, &result) != 0;
}

inline bool IconShown(HWND window) {
    NOTIFYICONDATAA probe{};
    probe.cbSize = sizeof probe;
    probe.hWnd = window;
    probe.uID = 1;
    return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

// The folder a player unpacks: Zamfor.exe, its cell layout and its settings.
class ZamforProcess {
public:
    explicit ZamforProcess(const std::string& settings) {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        dir = std::string(temp) + "zamfor-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(GetTickCount());
        CreateDirectoryA(dir.c_str(), nullptr);
        exe = dir + "\\Zamfor.exe";
        CopyFileA(WindowsPath(ZAMFOR_EXE).c_str(), exe.c_str(), FALSE);
        CopyFileA(WindowsPath(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt").c_str(), (dir + "\\bps.txt").c_str(), FALSE);
        if (FILE* f = std::fopen((dir + "\\Quellon.ini").c_str(), "wb")) {
            std::fputs(settings.c_str(), f);
            std::fclose(f);
        }
    }
    ~ZamforProcess() {
        if (started) {
            if (WaitForSingleObject(pi.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
            CloseHandle(pi.hProcess);
            CloseHandle(pi.hThread);
        }
        for (const char* name : {"Zamfor.exe", "bps.txt", "Quellon.ini", "Zamfor-bug-report.txt",
                                 "Zamfor-bug-report.bmp"})
            DeleteFileA((dir + "\\" + name).c_str());
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(dir) / "look", ignored);
        RemoveDirectoryA(dir.c_str());
    }

    // Starts it and waits for its main window to show.
    bool Start() {
        STARTUPINFOA si{};
        si.cb = sizeof si;
        std::string cmd = "\"" + exe + "\"";
        started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si, &pi);
        return started && WaitFor([&] { return (window = MainWindow()) != nullptr && IsWindowVisible(window); }, 30000);
    }
    HWND MainWindow() const {
        struct Search {
            DWORD pid;
            HWND found;
        } search{pi.dwProcessId, nullptr};
        EnumWindows(
            [](HWND w, LPARAM p) -> BOOL {
                auto* s = reinterpret_cast<Search*>(p);
                DWORD pid = 0;
                GetWindowThreadProcessId(w, &pid);
                char cls[32] = {};
                GetClassNameA(w, cls, sizeof cls);
                if (pid != s->pid || std::string(cls) != "#32770" || !GetDlgItem(w, kAutoPlayButton)) return TRUE;
                s->found = w;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    bool Exited(DWORD timeoutMs) const { return WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0; }

    // The bug report saved where the window suggests, beside Zamfor.exe, as
    // a user saves it; its text, or empty.
    std::string SaveBugReport() {
        const std::string report = dir + "\\Zamfor-bug-report.txt";
        DeleteFileA(report.c_str());
        PostMessageA(window, WM_COMMAND, kSubmitBugReport, 0);
        HWND bug = nullptr;
        if (!WaitFor([&] { return (bug = FindWindowA("libBRDlg", "Send Bug Report")) != nullptr; }, 10000))
            return {};
        PostMessageA(bug, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        HWND save = nullptr;
        if (!WaitFor([&] { return (save = FindWindowA("#32770", "Save Bug Report")) != nullptr; }, 10000)) return {};
        PostMessageA(save, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        if (!WaitFor([&] { return !IsWindow(bug); }, 10000)) return {};
        return ReadAll(report);
    }

    std::string dir, exe;
    PROCESS_INFORMATION pi{};
    bool started = false;
    HWND window = nullptr;
};

// What pane number `pane` showed, from a saved report; "(missing)" if the
// report has no line for it.
inline std::string Pane(const std::string& report, int pane) {
    return ReportValue(report, "Pane " + std::to_string(pane)).value_or("(missing)");
}

// The user brings the game to the front, clicking its caption (again if
// Zamfor, starting, took the front meanwhile), and waits while Zamfor resets
// the game's zoom and sizes its page area.
inline bool BringGameToFrontAndWaitForFit(sim::PoppitSim& game, DWORD timeoutMs) {
    DWORD lastClick = 0;
    return WaitFor([&] {
        if (GetForegroundWindow() != game.frame && GetTickCount() - lastClick > 2000) {
            RECT frame{};
            GetWindowRect(game.frame, &frame);
            ClickScreen(POINT{(frame.left + frame.right) / 2,
                              frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
            lastClick = GetTickCount();
        }
        RECT page{};
        GetClientRect(game.page, &page);
        return page.right == 848 && page.bottom == 600 &&
               sim::ReadAll(game.record).find("\"event\":\"zoom\",\"zoom\":100") != std::string::npos;
    }, timeoutMs);
}

// Zamfor.exe's skin bitmap, as stored; empty if it could not be read. Its
// board display shows the skin from this corner on, and with no board the
// skin alone.
inline constexpr POINT kSkinAtDisplay{8, 11};
inline Pixels ZamforSkin() {
    const HMODULE exe = LoadLibraryExA(WindowsPath(ZAMFOR_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!exe) return {};
    Pixels p;
    if (const auto skin = static_cast<HBITMAP>(
            LoadImageA(exe, MAKEINTRESOURCEA(IDB_SKIN), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))) {
        BITMAP info{};
        if (GetObjectA(skin, sizeof info, &info)) {
            HDC screen = GetDC(nullptr);
            p = ReadBitmap(screen, skin, info.bmWidth, std::abs(info.bmHeight));
            ReleaseDC(nullptr, screen);
        }
        DeleteObject(skin);
    }
    FreeLibrary(exe);
    return p;
}

// The share of the board picture's place, in the display, that differs from
// the skin under it; -1 if the display holds none of that place.
inline double ShareUnlikeTheSkin(const Pixels& display, const Pixels& skin) {
    int differ = 0, compared = 0;
    for (int y = kBoardPictureAt.y; y < kBoardPictureAt.y + kBoardPictureMaxHeight && y < display.height; ++y)
        for (int x = kBoardPictureAt.x; x < kBoardPictureAt.x + kBoardPictureMaxWidth && x < display.width; ++x) {
            const int sx = x + kSkinAtDisplay.x, sy = y + kSkinAtDisplay.y;
            if (sx >= skin.width || sy >= skin.height) continue;
            ++compared;
            differ += display.At(x, y) != skin.At(sx, sy);
        }
    return compared > 0 ? double(differ) / compared : -1;
}

// A board drawn fills the picture's place, shrunk to it: most of that place
// differs from the skin. Zamfor's logo is the skin itself, and a game
// button's picture covers only a small part.
inline bool ShowsBoard(const Pixels& display, const Pixels& skin) { return ShareUnlikeTheSkin(display, skin) > 0.5; }

// Waits until Zamfor's board display shows a board that stays still: Zamfor
// has found the game area again after fitting the page.
inline bool WaitForBoardShown(HWND zamfor, DWORD timeoutMs) {
    const HWND display = GetDlgItem(zamfor, kBoardDisplay);
    const Pixels skin = ZamforSkin();
    if (skin.bits.empty()) {
        std::fprintf(stderr, "the skin of %s could not be read\n", ZAMFOR_EXE);
        return false;
    }
    std::vector<uint32_t> before;
    return WaitFor([&] {
        Pause(600);
        const Pixels now = ScreenPixels(display);
        const bool still = !now.bits.empty() && now.bits == before && ShowsBoard(now, skin);
        before = now.bits;
        return still;
    }, timeoutMs);
}

// Presses AutoPlay and waits for the first pop.
inline bool PressAutoPlay(HWND zamfor, sim::PoppitSim& game) {
    ClickControl(GetDlgItem(zamfor, kAutoPlayButton));
    return WaitFor([&] { return CountEvents(sim::ReadAll(game.record), "pop") > 0; }, 15000);
}

// Quick play: speed 1, any number of balloons left, Play Again always, and
// minimising goes to the tray.
inline constexpr char kQuickSettings[] =
    "[SPEED]\r\nPlaySpeed:=1\r\n[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=1\r\nAlwaysOnTop:=1\r\n"
    "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n[SOUND]\r\nPlaySoundOnStart2:=0\r\n"
    "SoundFile:=Quellon.wav\r\n[GAME]\r\nbsuperpops=0\r\nalwayspow=0\r\nnumbersolve=2\r\n";

}  // namespace zamfor::e2e
