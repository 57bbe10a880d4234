#include "support/Support.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "support/Addresses.h"
#include "support/HelpTarget.h"
#include "support/win32/BugReportWindow.h"

namespace zamfor {
namespace {

// Nothing is awaited and no failure is reported: the browser is the user's.
void OpenInShell(const char* target) {
    ::ShellExecuteA(nullptr, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
}

bool IsFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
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

void HelpFile() {
    std::vector<char> module(32768);
    const DWORD length = ::GetModuleFileNameA(nullptr, module.data(), DWORD(module.size()));
    const std::string modulePath = length && length < module.size() ? std::string(module.data(), length) : "";
    OpenInShell(HelpFileTarget(modulePath, IsFile).c_str());
}

void BugReport(const char* /*topic*/, HWND gameWindow, const BugReportContext& context) {
    BugReportContext withWindow = context;
    withWindow.gameWindow = DescribeWindow(gameWindow);
    ShowBugReportWindow(withWindow, ChooseReportPathWithDialog);
}

}  // namespace zamfor
