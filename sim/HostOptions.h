// PoppitSim's command line: the game and the screen it is shown on. The
// headless hosts (zamfor-tool render and play) take the same options through
// the same parser.
#pragma once

#include <string>
#include <vector>

#include "sim/Game.h"
#include "sim/Render.h"
#include "sim/Screen.h"

namespace zamfor::sim {

inline constexpr int kMinDisplayScale = 100;
inline constexpr int kMaxDisplayScale = 200;

struct HostOptions {
    SimOptions game;
    Browser browser = Browser::Chrome;
    Screen start = Screen::Board;
    std::string record;  // append one JSON object per event line
    int x = 40, y = 20;  // window position on the screen
    // The page area in device pixels. Without --page the parser makes it the
    // site's minimum layout at the display scale, so the whole game shows.
    int pageWidth = kPageWidth, pageHeight = kPageHeight;
    int infobarMs = -1;  // the infobar slides in this long after the start (-1: never)
    // The window's frame around toolbar and page, in device pixels, as the
    // system's resize borders are on a scaled display: the page then starts
    // off the window corner's pixel grid.
    int frameWidth = 0;
    friend bool operator==(const HostOptions&, const HostOptions&) = default;
};

inline constexpr const char* kPoppitSimUsage =
    "PoppitSim [--seed S] [--noise K] [--shifted] [--zoom PERCENT] [--browser chrome|firefox|ie]\n"
    "          [--triangle 0-3] [--art 1|2] [--screen NAME] [--interstitials PERCENT] [--loading MS]\n"
    "          [--rise MS] [--button-delay MS] [--scale 100-200] [--stretched] [--brightness B]\n"
    "          [--gamma G] [--rgb565] [--infobar MS] [--pos X,Y] [--page WxH] [--frame PX]\n"
    "          [--record FILE]";

// A length of the minimum layout in device pixels at a display scale,
// rounded up so that the layout fits.
constexpr int ScaledLength(int cssPixels, int displayScale) { return (cssPixels * displayScale + 99) / 100; }

// False with a message for a bad command line. With rest, options it does not
// know are left there in order, for the caller's own parser, instead of
// refused; out keeps whatever it held for the options not given.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error,
                      std::vector<std::string>* rest = nullptr);

}  // namespace zamfor::sim
