// The "Send Bug Report" window: the user describes the problem and saves the
// report to a file of their choice, or cancels. The play controller knows
// the window by its class and title, so both are fixed.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "support/BugReportContext.h"

namespace zamfor {

inline constexpr char kBugReportClass[] = "libBRDlg";
inline constexpr char kBugReportTitle[] = "Send Bug Report";

// The window's controls; Save is IDOK and Cancel IDCANCEL.
inline constexpr int kBugReportDescriptionId = 100;
inline constexpr int kBugReportNoteId = 101;

// Asks where to save the report, suggesting a path; empty when the user
// changed their mind.
using ChooseReportPath = std::function<std::string(HWND window, const std::string& suggested)>;

struct BugReportOutcome {
    bool saved = false;
    std::string path;  // the report's file when saved
};

// Shows the window and runs it modally: the calling thread's other windows
// are disabled until it closes. A WM_QUIT that arrives meanwhile ends it and
// is passed on to the caller's loop.
BugReportOutcome ShowBugReportWindow(const BugReportContext& context, const ChooseReportPath& choose);

// The common file-save dialog, owned by window.
std::string ChooseReportPathWithDialog(HWND window, const std::string& suggested);

// kBugReportFileName beside the executable.
std::string SuggestedReportPath();

}  // namespace zamfor
