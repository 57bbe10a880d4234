#include "ui/win32/PlayerClickHook.h"

namespace zamfor {
namespace {

// The hook procedure gets no pointer of ours: where its presses go is kept
// here, for the one hook the process may have.
struct Target {
    HWND window = nullptr;
    UINT message = 0;
};
Target target;

}  // namespace

PlayerClickHook::PlayerClickHook(HWND window, UINT message) {
    if (target.window || !window) return;
    target = Target{window, message};
    // A low-level hook is called in the installing thread, whatever module is
    // named; Windows still wants one.
    hook_ = ::SetWindowsHookExW(WH_MOUSE_LL, Procedure, ::GetModuleHandleW(nullptr), 0);
    if (!hook_) target = Target{};
}

PlayerClickHook::~PlayerClickHook() {
    if (!hook_) return;
    ::UnhookWindowsHookEx(hook_);
    target = Target{};
}

bool PlayerClickHook::AnyInstalled() { return target.window != nullptr; }

LRESULT CALLBACK PlayerClickHook::Procedure(int code, WPARAM wParam, LPARAM lParam) noexcept {
    // Windows drops a hook that keeps the input waiting past its time-out:
    // post and go on.
    if (code == HC_ACTION && wParam == WM_LBUTTONDOWN && target.window) {
        const auto* press = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        ::PostMessageW(target.window, target.message, WPARAM(LONG_PTR(press->pt.x)), LPARAM(press->pt.y));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace zamfor
