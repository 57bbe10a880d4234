// Pictures of Zamfor's own windows as the screen shows them at the prefix's
// density: the main window expanded and collapsed, the options dialog and
// the About box.
//   zamfor-shot-driver OUTDIR NAME-PREFIX [ZAMFOR.EXE|-] [POPPITSIM OPTIONS]
// (another build of Zamfor.exe, to compare its pictures with this one's;
// with PoppitSim's options, also the main window showing the game's board
// and a hint, as NAME-PREFIX-board.png)
#include <windows.h>

#include <cstdio>
#include <string>

#include "Driver.h"
#include "resource.h"

namespace zamfor::e2e {
namespace {

// A dialog that a posted command opens, its picture, then closed.
bool ShootDialog(HWND owner, UINT command, const char* caption, const std::string& path) {
    PostMessageA(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = FindWindowA("#32770", caption)) != nullptr && IsWindowVisible(dialog); },
                 10000))
        return false;
    SetWindowPos(dialog, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
    Pause(1000);
    const bool saved = SaveScreenshot(dialog, path);
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    WaitFor([&] { return !IsWindow(dialog); }, 10000);
    return saved;
}

// The game found and a hint shown over its board.
bool ShootBoard(HWND zamfor, const std::string& simOptions, const std::string& path) {
    sim::PoppitSim game("--pos 20,20 --seed 9 --rise 0 --button-delay 0 --loading 200 " + simOptions);
    if (!game.page) return false;
    DWORD lastClick = 0;
    // The user brings the game to the front.
    WaitFor([&] {
        if (GetForegroundWindow() != game.frame && GetTickCount() - lastClick > 2000) {
            RECT frame{};
            GetWindowRect(game.frame, &frame);
            ClickScreen(POINT{(frame.left + frame.right) / 2,
                              frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
            lastClick = GetTickCount();
        }
        return GetForegroundWindow() == game.frame;
    }, 30000);
    if (!WaitForBoardShown(zamfor, 60000)) return false;
    PostMessageA(zamfor, WM_COMMAND, MAKEWPARAM(IDC_SHOW_HINT, BN_CLICKED), 0);
    Pause(3000);
    return SaveScreenshot(zamfor, path);
}

int Run(const std::string& out, const std::string& name, const char* otherExe, const char* simOptions) {
    const HWND self = CreateWindowExA(0, "STATIC", "driver", WS_POPUP | WS_VISIBLE, 1900, 1180, 1, 1, nullptr, nullptr,
                                      nullptr, nullptr);
    ZamforProcess zamfor(kQuickSettings);
    if (otherExe && std::string(otherExe) != "-" && !CopyFileA(otherExe, zamfor.exe.c_str(), FALSE)) return 1;
    if (!zamfor.Start()) {
        std::printf("Zamfor.exe did not start\n");
        return 1;
    }
    SetWindowPos(zamfor.window, HWND_TOP, 20, 20, 0, 0, SWP_NOSIZE);
    Pause(1500);
    bool ok = SaveScreenshot(zamfor.window, out + "\\" + name + "-main.png");
    PostMessageA(zamfor.window, WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED), 0);
    Pause(1500);
    ok = SaveScreenshot(zamfor.window, out + "\\" + name + "-collapsed.png") && ok;
    PostMessageA(zamfor.window, WM_COMMAND, MAKEWPARAM(IDC_COLLAPSE, BN_CLICKED), 0);
    Pause(500);
    ok = ShootDialog(zamfor.window, ID_PROGRAM_OPTIONS, "Program options", out + "\\" + name + "-options.png") && ok;
    ok = ShootDialog(zamfor.window, ID_ABOUT, "About Zamfor", out + "\\" + name + "-about.png") && ok;
    if (simOptions) ok = ShootBoard(zamfor.window, simOptions, out + "\\" + name + "-board.png") && ok;
    DestroyWindow(self);
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace zamfor::e2e

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: zamfor-shot-driver OUTDIR NAME-PREFIX [ZAMFOR.EXE|-] [POPPITSIM OPTIONS]\n");
        return 2;
    }
    return zamfor::e2e::Run(argv[1], argv[2], argc > 3 ? argv[3] : nullptr, argc > 4 ? argv[4] : nullptr);
}
