// The real reader over one screenshot, shown as a browser window on the
// simulated desktop: what read prints and what look check judges by.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/Snapshot.h"
#include "look/Look.h"
#include "platform/PixelImage.h"
#include "screen/GameScreen.h"

namespace zamfor::tool {

struct ShotReading {
    bool located = false;
    BoardSnapshot snapshot;
    GridReport grid;
    double scale = 1;
    std::vector<std::string> markers;  // by name
    std::string why;                   // why no board came out; empty when one did
};

ShotReading ReadShot(const PixelImage& picture, std::shared_ptr<const Look> look, const std::string& cellFile);

const char* ScreenName(ScreenState s);
const char* LayoutName(GridReport::Layout l);

}  // namespace zamfor::tool
