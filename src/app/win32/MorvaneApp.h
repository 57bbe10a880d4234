// The application object: the program's lasting state, then the main window,
// run modally; when the window closes the process ends. No look for another
// running copy: a second start is a second, independent program.
#pragma once

#include <windows.h>

#include "controller/ProcessState.h"
#include "app/win32/MorvaneDlg.h"
#include "platform/win32/Win32Desktop.h"

namespace zamfor {

class CMorvaneApp {
public:
    explicit CMorvaneApp(HINSTANCE instance) : instance_(instance) {}
    CMorvaneApp(const CMorvaneApp&) = delete;
    CMorvaneApp& operator=(const CMorvaneApp&) = delete;

    // Runs the main window until it closes. False: no message loop follows,
    // so the process ends.
    bool InitInstance();

    // The modal run's result (-1 when the window could not be made).
    INT_PTR Result() const { return result_; }

private:
    HINSTANCE instance_;
    // Made before the window and released after it, in reverse order.
    Win32Desktop desktop_;
    ProcessState process_{desktop_};
    INT_PTR result_ = 0;
};

}  // namespace zamfor
