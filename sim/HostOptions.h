// PoppitSim's command line.
#pragma once

#include <string>
#include <vector>

#include "sim/Game.h"
#include "sim/Render.h"
#include "sim/Screen.h"

namespace zamfor::sim {

struct HostOptions {
    SimOptions game;
    Browser browser = Browser::Chrome;
    Screen start = Screen::Board;
    std::string record;  // append one JSON object per event line
    int x = 40, y = 20;  // window position on the screen
    int pageWidth = 848, pageHeight = 600;
    int infobarMs = -1;  // the infobar slides in this long after the start (-1: never)
};

inline constexpr const char* kPoppitSimUsage =
    "PoppitSim [--seed S] [--noise K] [--shifted] [--zoom PERCENT] [--browser chrome|firefox|ie]\n"
    "          [--triangle 0-3] [--screen NAME] [--interstitials PERCENT] [--loading MS]\n"
    "          [--rise MS] [--button-delay MS] [--scale 100|125|150] [--brightness B] [--gamma G]\n"
    "          [--rgb565] [--infobar MS] [--pos X,Y] [--page WxH] [--record FILE]";

// False with a message for a bad command line.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

}  // namespace zamfor::sim
