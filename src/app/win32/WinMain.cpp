/*
 * Entry point: builds the application object, runs its InitInstance, and returns 0 whatever
 * InitInstance does.
 */
#include <windows.h>

#include "app/win32/MorvaneApp.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    zamfor::CMorvaneApp app(instance);
    app.InitInstance();
    return 0;
}
