// A control of a dialog taken over by an object (subclassed): the object sees
// the control's messages first and passes the rest on with Default. The
// subclass is removed when the object goes or the control is destroyed,
// whichever comes first.
#pragma once

#include <windows.h>

namespace zamfor {

class Control {
public:
    Control() = default;
    virtual ~Control() { Detach(); }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // Takes over the control; false when it is no window or already taken.
    bool Attach(HWND control);
    void Detach();
    HWND Hwnd() const { return hwnd_; }

protected:
    // Runs inside the system's message dispatch: it must not throw.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept = 0;
    // The control's own handling of the message.
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) noexcept;
    // Called once the control is ours, before any message reaches WindowProc.
    virtual void OnAttached() {}

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR ref) noexcept;
    HWND hwnd_ = nullptr;
};

}  // namespace zamfor
