#include "app/win32/ZamforMain.h"

#include "app/ProcessState.h"
#include "app/win32/MorvaneDlg.h"
#include "platform/win32/Win32Desktop.h"

namespace zamfor {

INT_PTR RunZamfor(HINSTANCE instance) {
    // Created before the window and released after it, in reverse order.
    Win32Desktop desktop;
    ProcessState process(desktop);
    CMorvaneDlg window(instance, process, desktop);
    return window.DoModal(nullptr);
}

}  // namespace zamfor
