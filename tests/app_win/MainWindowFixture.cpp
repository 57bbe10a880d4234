/*
 * Builds the test harness around the main window. The constructor points each of the window's
 * services at a lambda that records its arguments in one of the harness's vectors, then makes the
 * window over the harness's own process state and desktop. Open creates and shows the window,
 * PumpUntil runs this thread's messages until a condition holds, and the destructor destroys the
 * window before pumping.
 */
#include "MainWindowFixture.h"

#include "UiTestSupport.h"

namespace zamfor {

void PrintTo(const ClientRect& r, std::ostream* out) {
    *out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace testing {

ClientRect AsClientRect(const RECT& r) { return ClientRect{r.left, r.top, r.right, r.bottom}; }

MainWindowHarness::MainWindowHarness() {
    MainWindowServices services;
    services.openPage = [this](const char* address) { pages.emplace_back(address); };
    services.bugReport = [this](const char* topic, HWND game, const BugReportContext& context) {
        // The report pane is read while the report service runs, so a test sees what the window
        // put there during the call; window is set by the time any service can run.
        reports.push_back({topic, game, window->PaneText(kReportPane), context.screenState, context.settingsText});
    };
    services.playSound = [this](const std::string& path) { sounds.push_back(path); };
    services.tellUser = [this](HWND, const std::string& text) { told.push_back(text); };
    services.askUser = [this](HWND, const std::string& question) {
        asked.push_back(question);
        // answerYes is read at each question, so a test may set it after construction.
        return answerYes;
    };
    window = std::make_unique<TestMainWindow>(GetModuleHandleA(nullptr), process, desktop, services);
}

MainWindowHarness::~MainWindowHarness() {
    // The window goes first, then Pump runs, so messages left by its destruction meet live
    // recorders.
    window.reset();
    Pump();
}

bool MainWindowHarness::Open() {
    if (!window->Create(nullptr)) return false;
    hwnd = window->Hwnd();
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);
    Pump();
    return true;
}

bool MainWindowHarness::PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        // Unsigned subtraction survives the tick count wrapping: start 0xFFFFFFF0 and now 0x10
        // give 32 ms.
        if (GetTickCount() - start >= timeoutMs) return false;
        MSG msg;
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        } else {
            // Sleeps at most 10 ms and wakes at once when any input arrives.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
    }
}

ClientRect MainWindowHarness::ControlRect(int id) const {
    RECT r{};
    GetWindowRect(GetDlgItem(hwnd, id), &r);
    // The two corners go from screen to client coordinates of the main window.
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
    return AsClientRect(r);
}

// SendMessage dispatches synchronously, so the command's effects are in place on return.
void MainWindowHarness::Command(int id) { SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

}  // namespace testing
}  // namespace zamfor
