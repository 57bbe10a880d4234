/*
 * Subclasses one existing window per object: Attach records the handle, runs OnAttached, then
 * installs SubclassProc with the object's address as reference data, which routes each message to
 * WindowProc until WM_NCDESTROY or Detach removes it.
 */
#include "ui/win32/Control.h"

#include <commctrl.h>

namespace zamfor {

bool Control::Attach(HWND control) {
    if (hwnd_ || !::IsWindow(control)) return false;
    hwnd_ = control;
    OnAttached();
    // On failure the handle is cleared again, so Attach may be tried once more.
    if (!::SetWindowSubclass(control, SubclassProc, 0, reinterpret_cast<DWORD_PTR>(this))) {
        hwnd_ = nullptr;
        return false;
    }
    return true;
}

void Control::Detach() {
    if (!hwnd_) return;
    ::RemoveWindowSubclass(hwnd_, SubclassProc, 0);
    hwnd_ = nullptr;
}

LRESULT Control::Default(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    return ::DefSubclassProc(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK Control::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                       DWORD_PTR ref) noexcept {
    auto* self = reinterpret_cast<Control*>(ref);
    if (message == WM_NCDESTROY) {
        self->Detach();
        return ::DefSubclassProc(hwnd, message, wParam, lParam);
    }
    return self->WindowProc(message, wParam, lParam);
}

}  // namespace zamfor
