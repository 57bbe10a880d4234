// The real desktop: every operation is the Win32 call of the same name.
#pragma once

#include "platform/Desktop.h"

namespace zamfor {

// Each member overrides a virtual of Desktop, so a signature that drifts from the interface fails
// to compile instead of silently adding a new overload.
class Win32Desktop : public Desktop {
public:
    std::vector<WindowId> EnumWindows() override;
    std::vector<WindowId> EnumChildWindows(WindowId parent) override;
    bool IsWindow(WindowId w) override;
    bool IsWindowVisible(WindowId w) override;
    bool IsIconic(WindowId w) override;
    bool IsWindowArranged(WindowId w) override;
    bool IsWindowCloaked(WindowId w) override;
    bool RunsAboveUs(WindowId w) override;
    uint32_t GetWindowLongA(WindowId w, int index) override;
    std::string GetClassNameA(WindowId w) override;
    std::string GetWindowTextA(WindowId w) override;
    bool GetWindowRect(WindowId w, WindowRect& out) override;
    bool GetExtendedFrameBounds(WindowId w, WindowRect& out) override;
    WindowId GetParent(WindowId w) override;
    WindowId GetDesktopWindow() override;
    WindowId WindowFromPoint(Point screen) override;
    WindowId GetForegroundWindow() override;
    bool SetForegroundWindow(WindowId w) override;
    uint32_t GetWindowThreadProcessId(WindowId w) override;
    uint32_t GetCurrentThreadId() override;
    bool AttachThreadInput(uint32_t from, uint32_t to, bool attach) override;
    // The coordinates are signed because screen positions left of or above the primary monitor are
    // negative; cx and cy are width and height, and flags carry the usual SWP_ bits.
    bool SetWindowPos(WindowId w, WindowId insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                      uint32_t flags) override;
    bool SetWindowDisplayAffinity(WindowId w, uint32_t affinity) override;
    bool GetMonitorInfoA(WindowId w, WindowRect& workArea) override;
    bool GetMonitorRect(WindowId w, WindowRect& monitor) override;
    uint32_t GetMonitorDpi(WindowId w) override;
    bool CaptureScreenInto(const Rect& screenRect, PixelImage& out, Point at) override;
    PixelImage LoadBitmapA(uint16_t id) override;
    bool IsInputDesktopOurs() override;
    bool GetCursorPos(Point& out) override;
    bool SetCursorPos(int32_t x, int32_t y) override;
    // The result is the count of input events the system took in; zero means the input was
    // blocked.
    uint32_t SendInput(const InputRecord& record) override;
    // As with the Win32 call, the high bit (a negative value) means the key is down at the moment
    // of the call.
    int16_t GetAsyncKeyState(int vk) override;
    int32_t GetSystemMetrics(int index) override;
    // A 32-bit millisecond count wraps after about 49.7 days, so elapsed times should be taken as
    // unsigned differences.
    uint32_t GetTickCount() override;
    int64_t GetLocalTime() override;
    void Sleep(uint32_t ms) override;
    void PumpMessages() override;
    bool SetTimer(WindowId w, uintptr_t id, uint32_t elapseMs) override;
    // A timer is named by the window and id pair that SetTimer was given.
    bool KillTimer(WindowId w, uintptr_t id) override;
    uint32_t GetWindowsBuild() override;
    std::string GetModuleFileNameW() override;
    std::string SHGetFolderPathW(int csidl) override;
    int Rand() override;
};

}  // namespace zamfor
