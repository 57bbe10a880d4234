// The player's presses of the left button anywhere on the screen, seen
// through a low-level mouse hook while the owner lives and posted to a
// window. The hook runs on the installing thread's message loop, so it must
// answer at once: it only posts the point and passes the press on.
#pragma once

#include <windows.h>

namespace zamfor {

class PlayerClickHook {
public:
    // Installs the hook; every left press then reaches target as message
    // with the point in physical screen coordinates (PointOf). One at a
    // time: a second owner while the first lives installs nothing.
    PlayerClickHook(HWND target, UINT message);
    ~PlayerClickHook();
    PlayerClickHook(const PlayerClickHook&) = delete;
    PlayerClickHook& operator=(const PlayerClickHook&) = delete;

    bool Installed() const { return hook_ != nullptr; }
    // Whether any hook of this kind is in place in the process.
    static bool AnyInstalled();
    // The screen point a posted message carries.
    static POINT PointOf(WPARAM wParam, LPARAM lParam) { return POINT{LONG(LONG_PTR(wParam)), LONG(lParam)}; }

private:
    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam) noexcept;

    HHOOK hook_ = nullptr;
};

}  // namespace zamfor
