// Real windows made by the test, read back through the screen and driven with
// synthesised input. Popup windows have no frame, so window and client
// coordinates coincide and what arrives can be compared directly.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "imaging/Imaging.h"
#include "input/Mouse.h"
#include "input/WindowUtil.h"
#include "platform/win32/Dib.h"
#include "platform/win32/Win32Desktop.h"

namespace zamfor {
namespace {

constexpr int kWidth = 320, kHeight = 240;

// The picture the window paints: every pixel different from its neighbours.
ColorRef PatternAt(int x, int y) { return Rgb(uint8_t(x), uint8_t(y), uint8_t((x * 7 + y * 3) ^ 0x5A)); }

struct Received {
    UINT message;
    Point at;
};
std::vector<Received> g_received;

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            PixelImage picture(kWidth, kHeight);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) picture.SetPixel(x, y, PatternAt(x, y));
            DrawPixelImage(dc, 0, 0, picture);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            g_received.push_back({message, Point{short(LOWORD(lParam)), short(HIWORD(lParam))}});
            return 0;
        default:
            return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

struct Win32Fixture : ::testing::Test {
    Win32Desktop desktop;
    HWND hwnd = nullptr;

    static void SetUpTestSuite() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = TestWindowProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "ZamforSeamTest";
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&wc);
    }

    void SetUp() override {
        g_received.clear();
        hwnd = CreateWindowExA(WS_EX_TOPMOST, "ZamforSeamTest", "Seam test", WS_POPUP | WS_VISIBLE, 140, 110, kWidth,
                               kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(hwnd, nullptr);
        SetForegroundWindow(hwnd);
        UpdateWindow(hwnd);
        ASSERT_TRUE(WaitUntilOnScreen());
    }
    void TearDown() override {
        if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
        Settle(50);
    }
    // Lets the window system and X catch up, keeping our windows responsive.
    void Settle(uint32_t ms) { SleepPumping(desktop, ms); }
    // Pumps until the screen shows the window's first and last pixels, two
    // seconds at most: X maps and paints the window a little after Win32 has.
    bool WaitUntilOnScreen() {
        for (int i = 0; i < 200; ++i) {
            PixelImage first, last;
            if (desktop.CaptureScreen(Rect{140, 110, 140, 110}, first) && first.GetPixel(0, 0) == PatternAt(0, 0) &&
                desktop.CaptureScreen(Rect{139 + kWidth, 109 + kHeight, 139 + kWidth, 109 + kHeight}, last) &&
                last.GetPixel(0, 0) == PatternAt(kWidth - 1, kHeight - 1)) {
                return true;
            }
            Settle(10);
        }
        return false;
    }
    WindowId Window() const { return reinterpret_cast<WindowId>(hwnd); }
    // Pumps until `count` button messages have arrived or two seconds pass.
    void WaitForMessages(size_t count) {
        for (int i = 0; i < 200 && g_received.size() < count; ++i) Settle(10);
    }
};

TEST_F(Win32Fixture, ASnapshotReadsBackExactlyWhatTheWindowPainted) {
    Imaging imaging(desktop);
    ASSERT_TRUE(imaging.TakeWindowSnapshot(Window()));
    ASSERT_EQ(imaging.WindowSnapshot().Width(), kWidth + 1);
    ASSERT_EQ(imaging.WindowSnapshot().Height(), kHeight + 1);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) wrong += imaging.WindowSnapshot().GetPixel(x, y) != PatternAt(x, y);
    EXPECT_EQ(wrong, 0);

    PixelImage crop;
    ASSERT_TRUE(imaging.CaptureWindowRect(Window(), Rect{10, 20, 29, 29}, crop));
    EXPECT_EQ(crop.Width(), 20);
    EXPECT_EQ(crop.GetPixel(0, 0), PatternAt(10, 20));
    EXPECT_EQ(crop.GetPixel(19, 9), PatternAt(29, 29));

    // The desktop window is captured in screen coordinates.
    PixelImage screen;
    ASSERT_TRUE(imaging.CaptureWindowRect(desktop.GetDesktopWindow(), Rect{150, 120, 150, 120}, screen));
    EXPECT_EQ(screen.GetPixel(0, 0), PatternAt(10, 10));
}

// Named parts are captured into their place in the snapshot, rows the right
// way up, and the rest of the window when first looked at; a capture into a
// picture keeps to the picture.
TEST_F(Win32Fixture, ASnapshotOfNamedPartsReadsBackWhatTheWindowPainted) {
    Imaging imaging(desktop);
    ASSERT_TRUE(imaging.TakeWindowSnapshot(Window(), PageGrid{}, {Rect{5, 7, 60, 40}, Rect{kWidth - 20, 0, kWidth + 5, 9}}));
    int wrong = 0;
    for (const Rect& part : {Rect{5, 7, 60, 40}, Rect{kWidth - 20, 0, kWidth - 1, 9}, Rect{70, 50, 90, 60}}) {
        PixelImage seen;
        ASSERT_TRUE(imaging.CaptureWindowRect(Window(), part, seen));
        for (int y = 0; y < seen.Height(); ++y)
            for (int x = 0; x < seen.Width(); ++x) wrong += seen.GetPixel(x, y) != PatternAt(part.left + x, part.top + y);
    }
    EXPECT_EQ(wrong, 0);

    PixelImage picture(30, 20, Rgb(1, 2, 3));
    ASSERT_TRUE(desktop.CaptureScreenInto(Rect{140, 110, 149, 119}, picture, Point{25, -5}));
    EXPECT_EQ(picture.GetPixel(25, 0), PatternAt(0, 5));
    EXPECT_EQ(picture.GetPixel(29, 4), PatternAt(4, 9));
    EXPECT_EQ(picture.GetPixel(24, 0), Rgb(1, 2, 3));
    EXPECT_EQ(picture.GetPixel(25, 5), Rgb(1, 2, 3));
}

// A capture that reaches past the screens' edges, as that of a window hanging
// over one does, holds what is on them; Wine copied nothing for such a one.
TEST_F(Win32Fixture, ACaptureReachingPastTheScreensHoldsWhatIsOnThem) {
    const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int32_t right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN) - 1;
    const int32_t bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN) - 1;
    const int32_t lastX = 139 + kWidth, lastY = 109 + kHeight;
    for (const Rect r : {Rect{140, 110, right + 30, bottom + 20}, Rect{left - 30, top - 20, lastX, lastY}}) {
        SCOPED_TRACE(std::to_string(r.left) + "," + std::to_string(r.top));
        PixelImage seen;
        ASSERT_TRUE(desktop.CaptureScreen(r, seen));
        ASSERT_EQ(seen.Width(), r.Width());
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) wrong += seen.GetPixel(140 + x - r.left, 110 + y - r.top) != PatternAt(x, y);
        EXPECT_EQ(wrong, 0);
        // Off the screens: black.
        const Point off = r.left < left ? Point{0, 0} : Point{r.Width() - 1, r.Height() - 1};
        EXPECT_EQ(seen.GetPixel(off.x, off.y), Rgb(0, 0, 0));
    }
}

// A game on a monitor left of or above the primary lies at negative screen
// coordinates, and is read and clicked there. Wine shows such a monitor where
// the X server has outputs placed so (scripts/two-monitors.sh, with Xorg's
// dummy driver); Xvfb has one output, and its Xinerama screens all start at
// (0, 0), so under the usual test display this test has nothing to look at.
TEST_F(Win32Fixture, AWindowOnAMonitorLeftOfOrAboveThePrimaryIsCapturedAndClickedThere) {
    const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    if (left >= 0 && top >= 0) GTEST_SKIP() << "no monitor left of or above the primary (scripts/two-monitors.sh)";
    const int32_t x = left < 0 ? left + 100 : 140, y = top < 0 ? top + 100 : 110;
    ASSERT_TRUE(SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Imaging imaging(desktop);
    int wrong = kWidth * kHeight;
    for (int i = 0; i < 200 && wrong != 0; ++i) {
        Settle(10);
        ASSERT_TRUE(imaging.TakeWindowSnapshot(Window()));
        wrong = 0;
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) wrong += imaging.WindowSnapshot().GetPixel(px, py) != PatternAt(px, py);
    }
    EXPECT_EQ(wrong, 0);
    ASSERT_TRUE(ClickInRect(desktop, Window(), Rect{20, 30, 21, 31}, {.restore = false}));
    WaitForMessages(2);
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[0].at, (Point{20, 30}));
}

// Whatever the system answers must hold for captures: the reader trusts a
// capture over Zamfor's own window only when the window is said to be out.
TEST_F(Win32Fixture, AWindowSaidToBeKeptOutOfCapturesIsNotInThem) {
    const bool out = desktop.SetWindowDisplayAffinity(Window(), kWdaExcludeFromCapture);
    std::printf("kept out of captures: %s\n", out ? "yes" : "no");
    Settle(200);
    PixelImage seen;
    ASSERT_TRUE(desktop.CaptureScreen(Rect{150, 120, 150 + 99, 120 + 99}, seen));
    int ours = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ours += seen.GetPixel(x, y) == PatternAt(10 + x, 10 + y);
    if (out)
        EXPECT_LT(ours, 100);
    else
        EXPECT_EQ(ours, 100 * 100);
    EXPECT_TRUE(desktop.SetWindowDisplayAffinity(Window(), kWdaNone) || !out);
}

// At the computer, with no rights prompt and no lock screen, the input
// desktop is ours (else no click would ever be sent), and the system's build
// is known, so the exclusion from captures is asked for only where it exists.
TEST_F(Win32Fixture, AtTheComputerTheInputDesktopIsOursAndTheBuildIsKnown) {
    EXPECT_TRUE(desktop.IsInputDesktopOurs());
    const uint32_t build = desktop.GetWindowsBuild();
    std::printf("Windows build: %u, remote session: %d\n", unsigned(build), desktop.GetSystemMetrics(kSmRemoteSession));
    EXPECT_GT(build, 0u);
    EXPECT_EQ(desktop.GetSystemMetrics(kSmRemoteSession), 0);
}

TEST_F(Win32Fixture, AMonitorsWorkAreaHoldsTheWindowsOwnMonitor) {
    WindowRect work;
    ASSERT_TRUE(desktop.GetMonitorInfoA(Window(), work));
    EXPECT_LE(work.left, 140);
    EXPECT_LE(work.top, 110);
    EXPECT_GE(work.right, 140 + kWidth);
    EXPECT_GE(work.bottom, 110 + kHeight);
    EXPECT_LE(work.Width(), GetSystemMetrics(SM_CXVIRTUALSCREEN));
    WindowRect monitor;
    ASSERT_TRUE(desktop.GetMonitorRect(Window(), monitor));
    EXPECT_TRUE(monitor.left <= work.left && monitor.top <= work.top && monitor.right >= work.right &&
                monitor.bottom >= work.bottom);
}

// Nothing snapped a window just made; Wine 8.0 has no IsWindowArranged at
// all, which reads as not snapped.
TEST_F(Win32Fixture, AWindowNobodySnappedIsNotArranged) {
    std::printf("  IsWindowArranged %s\n",
                GetProcAddress(GetModuleHandleA("user32.dll"), "IsWindowArranged") ? "exported" : "missing");
    EXPECT_FALSE(desktop.IsWindowArranged(Window()));
}

// Wine answers the system's DPI (the prefix's LogPixels) for every monitor;
// Windows each monitor's own, which is the system's on a single one.
TEST_F(Win32Fixture, AMonitorsDpiIsTheDisplaysDensity) {
    const HDC screen = GetDC(nullptr);
    const int system = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(desktop.GetMonitorDpi(Window()), uint32_t(system));
}

TEST_F(Win32Fixture, WindowQueriesSeeTheTestWindow) {
    EXPECT_EQ(desktop.GetClassNameA(Window()), "ZamforSeamTest");
    EXPECT_EQ(desktop.GetWindowTextA(Window()), "Seam test");
    WindowRect r;
    ASSERT_TRUE(desktop.GetWindowRect(Window(), r));
    EXPECT_EQ(r, (WindowRect{140, 110, 140 + kWidth, 110 + kHeight}));
    EXPECT_EQ(desktop.WindowFromPoint(Point{200, 200}), Window());
    EXPECT_EQ(TopLevelWindow(desktop, Window()), Window());
    const std::vector<WindowId> windows = desktop.EnumWindows();
    EXPECT_NE(std::find(windows.begin(), windows.end(), Window()), windows.end());
    EXPECT_TRUE(desktop.IsWindowVisible(Window()));
    EXPECT_FALSE(desktop.IsIconic(Window()));
    ASSERT_TRUE(desktop.SetWindowPos(Window(), 0, 0, 0, 300, 200, kSwpNoMove | kSwpNoZOrder | kSwpNoOwnerZOrder));
    ASSERT_TRUE(desktop.GetWindowRect(Window(), r));
    EXPECT_EQ(r, (WindowRect{140, 110, 440, 310}));
}

// What shows of a window: Windows 10 and 11 leave the invisible resize
// borders of a framed window out; a window without a frame shows whole, and
// a child has no frame to ask about. Wine draws no invisible borders:
// Wine 8.0 fails the call (later versions answer the window rectangle), and
// what shows is then the rectangle too.
TEST_F(Win32Fixture, WhatShowsOfAWindowLiesWithinItsRectangle) {
    WindowRect outer, seen, bounds;
    ASSERT_TRUE(desktop.GetWindowRect(Window(), outer));
    ASSERT_TRUE(GetVisibleRect(desktop, Window(), seen));
    EXPECT_EQ(seen, outer) << "no frame";
    if (desktop.GetExtendedFrameBounds(Window(), bounds)) {
        EXPECT_EQ(bounds, outer);
    }

    HWND framed = CreateWindowExA(0, "ZamforSeamTest", "Framed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 400, 300,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(framed, nullptr);
    const WindowId f = reinterpret_cast<WindowId>(framed);
    Settle(100);
    ASSERT_TRUE(desktop.GetWindowRect(f, outer));
    ASSERT_TRUE(GetVisibleRect(desktop, f, seen));
    EXPECT_TRUE(seen.left >= outer.left && seen.top == outer.top && seen.right <= outer.right &&
                seen.bottom <= outer.bottom);
    const bool answered = desktop.GetExtendedFrameBounds(f, bounds);
    std::printf("  framed window %ld,%ld-%ld,%ld; extended frame bounds %s %ld,%ld-%ld,%ld\n", long(outer.left),
                long(outer.top), long(outer.right), long(outer.bottom), answered ? "answered" : "refused",
                long(bounds.left), long(bounds.top), long(bounds.right), long(bounds.bottom));
    HWND child = CreateWindowExA(0, "ZamforSeamTest", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, framed, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(desktop.GetExtendedFrameBounds(reinterpret_cast<WindowId>(child), bounds));
    DestroyWindow(framed);
}

// The calls that let Zamfor through the foreground lock: a thread of another
// program can share this thread's input; no thread can share its own.
TEST_F(Win32Fixture, ThreadsOfWindowsAndSharedInput) {
    EXPECT_EQ(desktop.GetWindowThreadProcessId(Window()), desktop.GetCurrentThreadId());
    EXPECT_EQ(desktop.GetWindowThreadProcessId(0), 0u);
    EXPECT_FALSE(desktop.AttachThreadInput(desktop.GetCurrentThreadId(), desktop.GetCurrentThreadId(), true));
    DWORD other = 0;
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](LPVOID) -> DWORD {
            MSG msg;
            PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // a thread with a message queue
            Sleep(2000);
            return 0;
        },
        nullptr, 0, &other);
    ASSERT_NE(thread, nullptr);
    Sleep(100);
    EXPECT_TRUE(desktop.AttachThreadInput(desktop.GetCurrentThreadId(), other, true));
    EXPECT_TRUE(desktop.AttachThreadInput(desktop.GetCurrentThreadId(), other, false));
    WaitForSingleObject(thread, 5000);
    CloseHandle(thread);
}

TEST_F(Win32Fixture, AClickArrivesAtTheIntendedClientPoint) {
    desktop.SetCursorPos(20, 30);
    Settle(50);
    // A one-pixel rectangle pins the drawn point to (40, 50).
    ASSERT_TRUE(ClickInRect(desktop, Window(), Rect{40, 50, 41, 51}));
    WaitForMessages(2);
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(g_received[0].at, (Point{40, 50}));
    EXPECT_EQ(g_received[1].message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(g_received[1].at, (Point{40, 50}));
    Point p;
    desktop.GetCursorPos(p);
    EXPECT_EQ(p, (Point{20, 30}));  // put back where it was
}

TEST_F(Win32Fixture, ADragPressesAtTheStartAndReleasesAtTheEnd) {
    ASSERT_TRUE(DragBetweenRects(desktop, Window(), Rect{20, 20, 21, 21}, Rect{250, 180, 251, 181}, {.restore = false}));
    WaitForMessages(2);
    ASSERT_EQ(g_received.size(), 2u);
    EXPECT_EQ(g_received[0].message, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(g_received[0].at, (Point{20, 20}));
    EXPECT_EQ(g_received[1].message, UINT(WM_LBUTTONUP));
    EXPECT_EQ(g_received[1].at, (Point{250, 180}));
}

// The scaling 65535 / (size - 1) truncates; the system maps back by
// truncating too, so a target may come out one pixel short near the top-left
// (Wine puts (1, 1) of a 1280-wide screen at x 0). The corners are exact.
TEST_F(Win32Fixture, MovesLandOnTheirTargetOrOnePixelShort) {
    const int w = desktop.GetSystemMetrics(kSmCxScreen), h = desktop.GetSystemMetrics(kSmCyScreen);
    const Point targets[] = {{0, 0}, {1, 1}, {w / 2, h / 2}, {w - 2, h - 2}, {w - 1, h - 1}, {333, 777}, {180, 160}};
    for (const Point& t : targets) {
        MoveMouseTo(desktop, t.x, t.y);
        Settle(20);
        Point p;
        desktop.GetCursorPos(p);
        EXPECT_TRUE(p.x <= t.x && p.x >= t.x - 1 && p.y <= t.y && p.y >= t.y - 1)
            << "target " << t.x << "," << t.y << " got " << p.x << "," << p.y;
        if (t == Point{0, 0} || t == Point{w - 1, h - 1}) {
            EXPECT_EQ(p, t);
        }
    }
}

// Runs a Linux program from inside Wine (Wine starts native executables).
bool RunUnix(const std::string& commandLine) {
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::string line = commandLine;
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) return false;
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return true;
}

TEST_F(Win32Fixture, IsMouseButtonDownSeesAButtonHeldFromOutside) {
    // xdotool's presses reach Wine only over one of its windows.
    desktop.SetCursorPos(200, 200);
    Settle(100);
    EXPECT_FALSE(IsMouseButtonDown(desktop, false));
    if (!RunUnix("Z:\\usr\\bin\\xdotool mousedown 1")) GTEST_SKIP() << "cannot start xdotool";
    bool seen = false;
    for (int i = 0; i < 100 && !seen; ++i) {
        Settle(10);
        seen = IsMouseButtonDown(desktop, false);
    }
    EXPECT_TRUE(seen);
    EXPECT_FALSE(IsMouseButtonDown(desktop, true));
    RunUnix("Z:\\usr\\bin\\xdotool mouseup 1");
    bool released = false;
    for (int i = 0; i < 100 && !released; ++i) {
        Settle(10);
        released = !IsMouseButtonDown(desktop, false);
    }
    EXPECT_TRUE(released);
}

TEST_F(Win32Fixture, AClosedWindowGetsNoInputAndTheCursorStays) {
    DestroyWindow(hwnd);
    const HWND closed = hwnd;
    hwnd = nullptr;
    desktop.SetCursorPos(15, 25);
    Settle(50);
    const WindowId id = reinterpret_cast<WindowId>(closed);
    EXPECT_FALSE(ClickInRect(desktop, id, Rect{40, 50, 41, 51}));
    EXPECT_FALSE(DragBetweenRects(desktop, id, Rect{1, 1, 2, 2}, Rect{50, 50, 51, 51}));
    EXPECT_FALSE(HoverInRect(desktop, id, Rect{40, 50, 41, 51}, {.pause = 10}));
    Settle(50);
    Point p;
    desktop.GetCursorPos(p);
    EXPECT_EQ(p, (Point{15, 25}));
    EXPECT_TRUE(g_received.empty());
}

}  // namespace
}  // namespace zamfor
