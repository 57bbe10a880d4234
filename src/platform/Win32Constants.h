// The Win32 numbers the portable code needs, under names that cannot clash
// with <windows.h> macros. Values are Windows' own, so the Win32 desktop
// passes them through unchanged.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zamfor {

// SendInput record types.
inline constexpr uint32_t kInputMouse = 0;
inline constexpr uint32_t kInputKeyboard = 1;

// MOUSEEVENTF_*
inline constexpr uint32_t kMouseEventMove = 0x0001;
inline constexpr uint32_t kMouseEventLeftDown = 0x0002;
inline constexpr uint32_t kMouseEventLeftUp = 0x0004;
inline constexpr uint32_t kMouseEventRightDown = 0x0008;
inline constexpr uint32_t kMouseEventRightUp = 0x0010;
inline constexpr uint32_t kMouseEventMiddleDown = 0x0020;
inline constexpr uint32_t kMouseEventMiddleUp = 0x0040;
inline constexpr uint32_t kMouseEventVirtualDesk = 0x4000;
inline constexpr uint32_t kMouseEventAbsolute = 0x8000;

// KEYEVENTF_*
inline constexpr uint32_t kKeyEventKeyUp = 0x0002;

// Virtual keys.
inline constexpr int kVkLButton = 0x01;
inline constexpr int kVkRButton = 0x02;
inline constexpr int kVkMButton = 0x04;
inline constexpr int kVkControl = 0x11;

// GetSystemMetrics indices.
inline constexpr int kSmCxScreen = 0;
inline constexpr int kSmCyScreen = 1;
inline constexpr int kSmSwapButton = 23;
inline constexpr int kSmXVirtualScreen = 76;
inline constexpr int kSmYVirtualScreen = 77;
inline constexpr int kSmCxVirtualScreen = 78;
inline constexpr int kSmCyVirtualScreen = 79;
inline constexpr int kSmRemoteSession = 0x1000;

// GetWindowLongA indices and styles.
inline constexpr int kGwlStyle = -16;
inline constexpr int kGwlExStyle = -20;
inline constexpr uint32_t kWsMinimize = 0x20000000;
inline constexpr uint32_t kWsMaximize = 0x01000000;
inline constexpr uint32_t kWsVisible = 0x10000000;
inline constexpr uint32_t kWsChild = 0x40000000;
inline constexpr uint32_t kWsPopup = 0x80000000;
inline constexpr uint32_t kWsOverlappedWindow = 0x00CF0000;
inline constexpr uint32_t kWsExTopmost = 0x00000008;
inline constexpr uint32_t kWsExTransparent = 0x00000020;
inline constexpr uint32_t kWsExLayered = 0x00080000;
inline constexpr uint32_t kWsExToolWindow = 0x00000080;
inline constexpr uint32_t kWsExNoActivate = 0x08000000;

// SetWindowPos insert-after values and flags.
inline constexpr WindowId kHwndTop = 0;
inline constexpr WindowId kHwndBottom = 1;
inline constexpr WindowId kHwndTopmost = WindowId(-1);
inline constexpr WindowId kHwndNoTopmost = WindowId(-2);
inline constexpr uint32_t kSwpNoSize = 0x0001;
inline constexpr uint32_t kSwpNoMove = 0x0002;
inline constexpr uint32_t kSwpNoZOrder = 0x0004;
inline constexpr uint32_t kSwpNoActivate = 0x0010;
inline constexpr uint32_t kSwpShowWindow = 0x0040;
inline constexpr uint32_t kSwpHideWindow = 0x0080;
inline constexpr uint32_t kSwpNoOwnerZOrder = 0x0200;
inline constexpr uint32_t kWdaNone = 0x00;
inline constexpr uint32_t kWdaMonitor = 0x01;
inline constexpr uint32_t kWdaExcludeFromCapture = 0x11;
// The first build of Windows 10 (version 2004) that has kWdaExcludeFromCapture.
inline constexpr uint32_t kExcludeFromCaptureBuild = 19041;

// Messages.
inline constexpr uint32_t kWmCommand = 0x0111;
inline constexpr uint32_t kWmTimer = 0x0113;
inline constexpr uint32_t kWmWtsSessionChange = 0x02B1;
// WM_WTSSESSION_CHANGE's events (wParam).
inline constexpr uint32_t kWtsConsoleConnect = 0x1;
inline constexpr uint32_t kWtsConsoleDisconnect = 0x2;
inline constexpr uint32_t kWtsRemoteConnect = 0x3;
inline constexpr uint32_t kWtsRemoteDisconnect = 0x4;

// SHGetFolderPath folders.
inline constexpr int kCsidlAppData = 0x001A;  // the user's roaming application data

}  // namespace zamfor
