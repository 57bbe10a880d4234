// The main window's stand-in in the notification area: minimising with
// MinimizeToTray on hides the window 100 ms later and shows this icon; a
// double click or "Restore" brings the window back, "Exit" closes it. When
// Explorer restarts, the icon is added again; a window is never hidden without
// an icon to bring it back.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include "settings/Settings.h"

namespace zamfor {

inline constexpr UINT_PTR kTrayTimer = 103;
inline constexpr UINT kTrayCallbackMessage = WM_USER + 25;  // 1049
inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kTrayDelayMs = 100;

class TrayIcon {
public:
    // window: the main dialog, whose messages go through Handle.
    TrayIcon(HINSTANCE instance, HWND window, HICON icon, const Settings& settings);
    // A window that goes while hidden takes its icon along.
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // The minimise handling, timer 103, the icon's callback, the tray menu's
    // Restore and Exit, the taskbar's "TaskbarCreated", and WM_CLOSE. handled
    // tells whether the message was answered here; otherwise the default
    // handling follows.
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);

    // Leaves the window minimised on the taskbar when the icon cannot be added.
    void HideToTray();
    void RestoreFromTray();
    LRESULT OnTrayNotify(UINT id, UINT mouseMessage);

    const NOTIFYICONDATAA& Data() const { return trayIconData_; }

    // A new taskbar knows no icon of ours: add it again, and when that
    // fails bring the window back to the taskbar.
    void OnTaskbarCreated();
    bool Shown() const { return shown_; }

private:
    void ShowMenu();

    HINSTANCE instance_;
    HWND window_;
    const Settings& settings_;
    NOTIFYICONDATAA trayIconData_{};
    UINT taskbarCreated_ = 0;  // the registered message, 0 when not registered
    bool shown_ = false;
};

}  // namespace zamfor
