// Window procedures that keep their object with the window, so a window
// class needs no globals. The object's address comes in CreateWindowExA's
// last argument and lives in the window's user data until WM_NCDESTROY.
#pragma once

#include <windows.h>

namespace zamfor {

// The procedure is noexcept: an exception must not unwind through the
// system's message loop, so one ends the program where it was thrown.
// Messages sent before WM_NCCREATE (WM_GETMINMAXINFO) and after WM_NCDESTROY
// get the default answer.
template <class T, LRESULT (T::*Handle)(HWND, UINT, WPARAM, LPARAM) noexcept>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    T* self = reinterpret_cast<T*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!self) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    return (self->*Handle)(hwnd, message, wParam, lParam);
}

}  // namespace zamfor
