// The main window made modeless in the test's process, with the browser,
// the support module and the speaker replaced by recorders.
#pragma once

#include <windows.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "controller/ProcessState.h"
#include "app/win32/MorvaneDlg.h"
#include "platform/win32/Win32Desktop.h"
#include "ui/ClientRect.h"

namespace zamfor {

// For the failure messages of rectangle comparisons.
void PrintTo(const ClientRect& r, std::ostream* out);

namespace testing {

// The window with its skinned parts open to the test.
class TestMainWindow : public CMorvaneDlg {
public:
    using CMorvaneDlg::CMorvaneDlg;
    using CMorvaneDlg::autoPlayButton;
    using CMorvaneDlg::collapseButton;
    using CMorvaneDlg::expanded;
    using CMorvaneDlg::playHintButton;
    using CMorvaneDlg::showHintButton;
};

// The real desktop, except that the program's own path may be put elsewhere
// or be unknown, so that a test gives the window a settings file of its own,
// and that the user's application data is a folder of the test's (none
// unless it says).
class TestDesktop : public Win32Desktop {
public:
    std::string GetModuleFileNameW() override {
        if (moduleUnknown) return {};
        return exePath.empty() ? Win32Desktop::GetModuleFileNameW() : exePath;
    }
    std::string SHGetFolderPathW(int csidl) override { return csidl == kCsidlAppData ? appDataFolder : ""; }
    std::string exePath;
    bool moduleUnknown = false;
    std::string appDataFolder;
};

struct BugReportCall {
    std::string topic;
    HWND gameWindow = nullptr;
    std::string reportPaneMeanwhile;
    int screenState = 0;
    std::string settingsText;
};

class MainWindowHarness {
public:
    MainWindowHarness();
    ~MainWindowHarness();

    // Creates the window and shows it without taking the focus; false when
    // it could not be made.
    bool Open();
    // Pumps until done() holds, one message at a time; false after timeoutMs.
    bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
    // A control's rectangle in the window's client coordinates.
    ClientRect ControlRect(int id) const;
    void Command(int id);

    TestDesktop desktop;
    ProcessState process{desktop};
    std::vector<std::string> pages;
    std::vector<BugReportCall> reports;
    std::vector<std::string> sounds;
    std::vector<std::string> told;
    std::vector<std::string> asked;
    bool answerYes = false;
    std::unique_ptr<TestMainWindow> window;
    HWND hwnd = nullptr;
};

ClientRect AsClientRect(const RECT& r);

}  // namespace testing
}  // namespace zamfor
