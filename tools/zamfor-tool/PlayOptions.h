// zamfor-tool play's command line: the game and its screen as PoppitSim.exe
// takes them, through PoppitSim's own parser, and play's own options.
#pragma once

#include <string>
#include <vector>

#include "sim/HostOptions.h"

namespace zamfor::tool {

struct PlayOptions {
    PlayOptions() {
        host.x = 20;  // the browser's place unless --pos says otherwise
        host.y = 40;
    }
    sim::HostOptions host;
    long long games = 5, speed = 4, numbersolve = 1, msPerMove = 0, playoutsPerMove = 0;
    bool superpops = false, alwayspow = false, json = false;
    std::string look;  // a look folder, as beside Zamfor.exe
    std::string learn;  // where the look learnt from one game played by hand is saved
    // --monitor second: the game on a second monitor of 2560 x 1440 at 150 %
    // left of the primary, unless --scale and --pos say otherwise.
    bool secondMonitor = false;
};

inline constexpr int kSecondMonitorScale = 150;
inline constexpr WindowRect kSecondMonitor{-2560, 0, 0, 1440};

// False with a message for a bad command line.
bool ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& out, std::string& error);

}  // namespace zamfor::tool
