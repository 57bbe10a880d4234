// The program's run: the lasting state, then the main window, modally; the
// process ends when the window closes. The application object takes this
// over once it exists.
#pragma once

#include <windows.h>

namespace zamfor {

// The modal run's result (-1 when the window could not be made).
INT_PTR RunZamfor(HINSTANCE instance);

}  // namespace zamfor
