// The help, web-site and bug-report functions the menus call: our own
// module, shipped inside the program. Nothing is sent anywhere; the bug
// report is a file the user saves.
#pragma once

#include <windows.h>

#include "support/BugReportContext.h"

namespace zamfor {

// The project's pages, opened in the user's browser.
void RequestAFeature();
void Forum();
void ReferAZamfor();
// The instructions shipped beside the executable.
void HelpFile();
// Shows the "Send Bug Report" window (class "libBRDlg") owned by nobody,
// modal to the calling thread's windows, and returns when it is closed.
// topic: "hlpmenu" from the menu; gameWindow may be null.
void BugReport(const char* topic, HWND gameWindow, const BugReportContext& context);

}  // namespace zamfor
