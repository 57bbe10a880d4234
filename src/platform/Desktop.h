// The one door from the portable code to the operating system. Each operation
// is named after the Win32 call it stands for and behaves like it; read the
// Win32 documentation for the details. Two implementations: Win32Desktop
// (platform/win32, the real thing) and SimDesktop (platform/sim, for tests
// and the headless game).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/Types.h"
#include "platform/Win32Constants.h"

namespace zamfor {

// One SendInput record, mouse or keyboard (the Win32 INPUT union, flattened).
struct InputRecord {
    uint32_t type = kInputMouse;
    // Mouse (MOUSEINPUT).
    int32_t dx = 0;
    int32_t dy = 0;
    uint32_t mouseData = 0;
    // dwFlags of whichever kind this record is.
    uint32_t flags = 0;
    uint32_t time = 0;
    uintptr_t extraInfo = 0;
    // Keyboard (KEYBDINPUT).
    uint16_t vk = 0;
    uint16_t scan = 0;

    static InputRecord Mouse(int32_t dx, int32_t dy, uint32_t flags) {
        InputRecord r;
        r.type = kInputMouse;
        r.dx = dx;
        r.dy = dy;
        r.flags = flags;
        return r;
    }
    static InputRecord Key(uint16_t vk, uint32_t flags) {
        InputRecord r;
        r.type = kInputKeyboard;
        r.vk = vk;
        r.flags = flags;
        return r;
    }
    friend bool operator==(const InputRecord&, const InputRecord&) = default;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // --- Windows -----------------------------------------------------------
    // Top-level windows in Z order, front-most first (EnumWindows order).
    virtual std::vector<WindowId> EnumWindows() = 0;
    // Every descendant of parent, in EnumChildWindows order (depth first).
    virtual std::vector<WindowId> EnumChildWindows(WindowId parent) = 0;
    virtual bool IsWindow(WindowId w) = 0;
    virtual bool IsWindowVisible(WindowId w) = 0;
    virtual bool IsIconic(WindowId w) = 0;
    // Snapped by the player (Snap Assist, Win+arrow, snap layouts), so that
    // its size is the arrangement's: IsWindowArranged (Windows 10 on; false
    // where the system has no such call).
    virtual bool IsWindowArranged(WindowId w) = 0;
    // Hidden by the window manager while it says it is visible (on another
    // virtual desktop, a suspended app): DWMWA_CLOAKED.
    virtual bool IsWindowCloaked(WindowId w) = 0;
    // The program that owns w runs with raised rights and we do not: Windows
    // then drops our input to it without a word (SendInput still counts it).
    virtual bool RunsAboveUs(WindowId w) = 0;
    virtual uint32_t GetWindowLongA(WindowId w, int index) = 0;
    // Whole names; callers that need the Win32 buffer limits cut them.
    virtual std::string GetClassNameA(WindowId w) = 0;
    virtual std::string GetWindowTextA(WindowId w) = 0;
    // Screen rectangle as Win32 reports it: right and bottom lie just outside
    // the window. False (and an all-zero rectangle) for no window.
    virtual bool GetWindowRect(WindowId w, WindowRect& out) = 0;
    // What a person sees of a top-level window: on Windows 10 and 11 its
    // rectangle less the resize borders on the left, right and bottom that
    // show nothing of it (about 7 pixels at 100 %) yet still take the mouse:
    // DwmGetWindowAttribute(DWMWA_EXTENDED_FRAME_BOUNDS). False for a child
    // or no window, and where the window manager does not answer.
    virtual bool GetExtendedFrameBounds(WindowId w, WindowRect& out) = 0;
    // Parent of a child, owner of an owned top-level window, else 0.
    virtual WindowId GetParent(WindowId w) = 0;
    virtual WindowId GetDesktopWindow() = 0;
    // The deepest visible window under the screen point, or 0.
    virtual WindowId WindowFromPoint(Point screen) = 0;
    virtual WindowId GetForegroundWindow() = 0;
    virtual bool SetForegroundWindow(WindowId w) = 0;
    // The thread that created w (0 when it is gone), the calling thread, and
    // the sharing of one thread's input state with another's.
    virtual uint32_t GetWindowThreadProcessId(WindowId w) = 0;
    virtual uint32_t GetCurrentThreadId() = 0;
    virtual bool AttachThreadInput(uint32_t from, uint32_t to, bool attach) = 0;
    // insertAfter is a window or one of kHwnd*; flags are kSwp*.
    virtual bool SetWindowPos(WindowId w, WindowId insertAfter, int32_t x, int32_t y,
                              int32_t cx, int32_t cy, uint32_t flags) = 0;
    // kWdaExcludeFromCapture keeps the window out of screen captures; false
    // where the system cannot. Before Windows 10 version 2004 the call is
    // taken as WDA_MONITOR: the window shows black in captures.
    virtual bool SetWindowDisplayAffinity(WindowId w, uint32_t affinity) = 0;
    // The work area (rcWork of GetMonitorInfo) of the monitor that
    // MonitorFromWindow gives for w (the one it overlaps most, else the
    // nearest); false when unknown.
    virtual bool GetMonitorInfoA(WindowId w, WindowRect& workArea) = 0;
    // The whole of that monitor (rcMonitor of GetMonitorInfo).
    virtual bool GetMonitorRect(WindowId w, WindowRect& monitor) = 0;
    // The effective DPI of that monitor (96 at a scale of 100 %), as a
    // per-monitor aware program sees it; 0 when unknown.
    virtual uint32_t GetMonitorDpi(WindowId w) = 0;

    // --- Screen ------------------------------------------------------------
    // BitBlt of the inclusive screen rectangle into a part of out, the
    // rectangle's top-left corner at `at`; out keeps its size, and only what
    // lies inside it is written. Parts off the screen come out black.
    virtual bool CaptureScreenInto(const Rect& screenRect, PixelImage& out, Point at) = 0;
    // The same into out sized to the rectangle (also on failure).
    bool CaptureScreen(const Rect& screenRect, PixelImage& out) {
        if (screenRect.Width() <= 0 || screenRect.Height() <= 0) {
            out = PixelImage();
            return false;
        }
        out.SetSize(screenRect.Width(), screenRect.Height());
        return CaptureScreenInto(screenRect, out, Point{0, 0});
    }
    // A bitmap resource of the program as 24-bit pixels; empty when missing.
    virtual PixelImage LoadBitmapA(uint16_t id) = 0;

    // --- Input -------------------------------------------------------------
    // The desktop that gets the player's input is the one our thread runs
    // on: not while a rights prompt or the lock screen has it
    // (OpenInputDesktop, GetUserObjectInformation UOI_IO). Meanwhile
    // SendInput and GetCursorPos fail and screen captures fail.
    virtual bool IsInputDesktopOurs() = 0;
    virtual bool GetCursorPos(Point& out) = 0;
    virtual bool SetCursorPos(int32_t x, int32_t y) = 0;
    // Sends one record (SendInput(1, ...)); returns the number inserted.
    virtual uint32_t SendInput(const InputRecord& record) = 0;
    virtual int16_t GetAsyncKeyState(int vk) = 0;
    virtual int32_t GetSystemMetrics(int index) = 0;

    // --- Time and messages ---------------------------------------------------
    virtual uint32_t GetTickCount() = 0;
    // The local date and time in whole seconds, counted as if local time were
    // UTC (GetLocalTime); only differences of two readings mean anything.
    virtual int64_t GetLocalTime() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // Dispatches every message waiting in the calling thread's queue: posted
    // commands, and WM_TIMER for each window timer whose interval has passed.
    // A dialog's keys go through IsDialogMessage; a WM_QUIT ends the pumping
    // and is posted again for the program's own loop.
    virtual void PumpMessages() = 0;
    // A window timer: WM_TIMER with this id reaches the window's procedure
    // from the message pump about every elapseMs. Setting a (window, id) that
    // runs already restarts it with the new interval.
    virtual bool SetTimer(WindowId w, uintptr_t id, uint32_t elapseMs) = 0;
    virtual bool KillTimer(WindowId w, uintptr_t id) = 0;

    // --- The program -----------------------------------------------------------
    // The build number of the running Windows (RtlGetVersion, which no
    // compatibility shim makes lie); 0 when unknown.
    virtual uint32_t GetWindowsBuild() = 0;
    // Full path of the running executable in UTF-8, however long; empty when
    // it cannot be told.
    virtual std::string GetModuleFileNameW() = 0;
    // A special folder (kCsidl*) as SHGetFolderPath gives it, in UTF-8 and
    // without a trailing separator; empty when there is none or it cannot be
    // told.
    virtual std::string SHGetFolderPathW(int csidl) = 0;
    // The C runtime's rand(): 0 to 32767.
    virtual int Rand() = 0;
};

}  // namespace zamfor
