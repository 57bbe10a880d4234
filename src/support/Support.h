// The help, web-site and bug-report functions the menus call: our own
// module, shipped inside the program. Nothing is sent anywhere; the bug
// report is a file the user saves.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

// What a bug report tells about the moment it was asked for.
struct BugReportContext {
    std::string programVersion;
    int32_t screenState = 0;
    Point anchor{0, 0};
    std::string snapshot;        // the last snapshot string
    std::string settingsText;    // the settings as the INI file holds them
    const PixelImage* boardPicture = nullptr;  // may be empty or null
};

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
