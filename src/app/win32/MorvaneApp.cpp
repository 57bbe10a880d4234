#include "app/win32/MorvaneApp.h"

namespace zamfor {

bool CMorvaneApp::InitInstance() {
    // The window's objects (board display, game reader, solver) go with it
    // when the run ends; the solver's destructor stops a running search.
    CMorvaneDlg window(instance_, process_, desktop_);
    result_ = window.DoModal(nullptr);
    return false;
}

}  // namespace zamfor
