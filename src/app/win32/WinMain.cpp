#include <windows.h>

#include "app/win32/ZamforMain.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    zamfor::RunZamfor(instance);
    return 0;
}
