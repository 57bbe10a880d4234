// What a bug report tells about the moment it was asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

struct BugReportContext {
    std::string programVersion;
    std::string holdings;        // the process's handles and private memory
    int32_t screenState = 0;
    Point anchor{0, 0};
    std::string snapshot;        // the last snapshot string
    std::string settingsText;    // the settings as the INI file holds them
    std::string gameWindow;      // the game window's class and title, when there is one
    const PixelImage* boardPicture = nullptr;  // may be empty or null
    std::vector<std::string> panes;  // the main window's status panes, in order
};

}  // namespace zamfor
