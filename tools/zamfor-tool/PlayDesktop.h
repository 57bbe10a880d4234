// The simulated screen that zamfor-tool play shows the game on: the browser
// window as PoppitSim.exe would open it for the options, Zamfor's window to
// its right, on a screen large enough for both.
#pragma once

#include "platform/sim/SimDesktop.h"
#include "sim/DesktopHost.h"
#include "sim/Game.h"
#include "sim/HostOptions.h"

namespace zamfor::tool {

class PlayDesktop {
public:
    // secondMonitor: the desktop has the second monitor of play's --monitor.
    explicit PlayDesktop(const sim::HostOptions& options, bool secondMonitor = false);
    PlayDesktop(const PlayDesktop&) = delete;
    PlayDesktop& operator=(const PlayDesktop&) = delete;

    SimDesktop desktop;
    sim::Game game;
    sim::DesktopHost host;
    const Point zamforAt;  // the top-left corner of Zamfor's window
};

}  // namespace zamfor::tool
