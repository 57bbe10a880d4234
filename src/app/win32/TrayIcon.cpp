#include "app/win32/TrayIcon.h"

#include <cstring>

#include "resource.h"

namespace zamfor {

TrayIcon::TrayIcon(HINSTANCE instance, HWND window, HICON icon, const Settings& settings)
    : instance_(instance), window_(window), settings_(settings) {
    trayIconData_.cbSize = sizeof trayIconData_;
    trayIconData_.hWnd = window;
    trayIconData_.uID = kTrayIconId;
    trayIconData_.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    trayIconData_.uCallbackMessage = kTrayCallbackMessage;
    trayIconData_.hIcon = icon;
    std::strncpy(trayIconData_.szTip, "Zamfor", sizeof trayIconData_.szTip - 1);
    // Explorer broadcasts this when it starts again, its icons gone.
    taskbarCreated_ = ::RegisterWindowMessageA("TaskbarCreated");
    // An elevated process would not hear it from a normal Explorer.
    if (taskbarCreated_) ::ChangeWindowMessageFilterEx(window, taskbarCreated_, MSGFLT_ALLOW, nullptr);
}

TrayIcon::~TrayIcon() {
    if (shown_) ::Shell_NotifyIconA(NIM_DELETE, &trayIconData_);
}

void TrayIcon::HideToTray() {
    ::KillTimer(window_, kTrayTimer);
    // Hidden without an icon, the window could not be reached again while
    // automatic play goes on: it stays minimised on the taskbar instead.
    if (!::Shell_NotifyIconA(NIM_ADD, &trayIconData_)) return;
    shown_ = true;
    ::ShowWindow(window_, SW_HIDE);
}

void TrayIcon::OnTaskbarCreated() {
    if (!shown_) return;
    if (::Shell_NotifyIconA(NIM_ADD, &trayIconData_)) return;
    // Explorer says so also when the display's scale changed or a remote
    // session connected, and then keeps the icon: the add fails on it.
    if (::Shell_NotifyIconA(NIM_MODIFY, &trayIconData_)) return;
    ::Shell_NotifyIconA(NIM_DELETE, &trayIconData_);
    if (::Shell_NotifyIconA(NIM_ADD, &trayIconData_)) return;
    shown_ = false;
    ::ShowWindow(window_, SW_SHOWMINNOACTIVE);
}

void TrayIcon::RestoreFromTray() {
    ::ShowWindow(window_, SW_RESTORE);
    ::Shell_NotifyIconA(NIM_DELETE, &trayIconData_);
    shown_ = false;
}

LRESULT TrayIcon::OnTrayNotify(UINT id, UINT mouseMessage) {
    if (id != kTrayIconId) return 0;
    switch (mouseMessage) {
    case WM_LBUTTONDBLCLK:
        RestoreFromTray();
        ::SetForegroundWindow(window_);
        break;
    case WM_RBUTTONDOWN:
    case WM_CONTEXTMENU:
        ShowMenu();
        break;
    default:
        break;
    }
    return 0;
}

void TrayIcon::ShowMenu() {
    POINT at{};
    ::GetCursorPos(&at);
    ::SetForegroundWindow(window_);
    const HMENU menu = ::LoadMenuA(instance_, MAKEINTRESOURCEA(IDR_TRAY_MENU));
    if (!menu) return;
    // The commands come to the window as WM_COMMAND once the menu has closed.
    ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_RIGHTBUTTON | TPM_RIGHTALIGN | TPM_BOTTOMALIGN, at.x, at.y, 0,
                     window_, nullptr);
    // Without a message after the menu, the next click on the icon would
    // only close a menu that is no longer there.
    ::PostMessageA(window_, WM_NULL, 0, 0);
    ::DestroyMenu(menu);
}

LRESULT TrayIcon::Handle(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (taskbarCreated_ && message == taskbarCreated_) {
        OnTaskbarCreated();
        handled = true;
        return 0;
    }
    switch (message) {
    case WM_SYSCOMMAND:
        // The minimise itself is the default handling's.
        if ((wParam & 0xFFF0) == SC_MINIMIZE && settings_.MinimizeToTray) ::SetTimer(window_, kTrayTimer, kTrayDelayMs, nullptr);
        return 0;
    case WM_TIMER:
        if (wParam != kTrayTimer) return 0;
        HideToTray();
        handled = true;
        return 0;
    case kTrayCallbackMessage:
        handled = true;
        return OnTrayNotify(UINT(wParam), UINT(lParam));
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) return 0;
        if (LOWORD(wParam) == ID_RESTORE_FROM_TRAY) {
            RestoreFromTray();
            handled = true;
        } else if (LOWORD(wParam) == ID_APP_EXIT) {
            ::SendMessageA(window_, WM_CLOSE, 0, 0);
            handled = true;
        }
        return 0;
    case WM_CLOSE:
        // Then the default close, which ends the modal run as Cancel does.
        ::Shell_NotifyIconA(NIM_DELETE, &trayIconData_);
        shown_ = false;
        return 0;
    default:
        return 0;
    }
}

}  // namespace zamfor
