#include "support/Support.h"

#include <shellapi.h>

#include <string>

#include "platform/Files.h"
#include "platform/ModulePath.h"
#include "platform/Utf16.h"
#include "support/Addresses.h"
#include "support/HelpTarget.h"
#include "support/win32/BugReportWindow.h"

namespace zamfor {
namespace {

// Nothing is awaited and no failure is reported: the browser is the user's.
// target is UTF-8: the help page's path may hold any character.
void OpenInShell(const std::string& target) {
    ::ShellExecuteW(nullptr, L"open", Widen(target).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

std::string DescribeWindow(HWND window) {
    if (!window || !::IsWindow(window)) return {};
    char cls[256] = {};
    char title[512] = {};
    ::GetClassNameA(window, cls, sizeof cls);
    ::GetWindowTextA(window, title, sizeof title);
    return std::string(cls) + " \"" + title + "\"";
}

}  // namespace

void RequestAFeature() { OpenInShell(kFeatureRequestPage); }

void Forum() { OpenInShell(kForumPage); }

void ReferAZamfor() { OpenInShell(kReferPage); }

void HelpFile() { OpenInShell(HelpFileTarget(RunningModulePath(), IsFileAt)); }

void BugReport(const char* /*topic*/, HWND gameWindow, const BugReportContext& context) {
    BugReportContext withWindow = context;
    withWindow.gameWindow = DescribeWindow(gameWindow);
    ShowBugReportWindow(withWindow, ChooseReportPathWithDialog);
}

}  // namespace zamfor
