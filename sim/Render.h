// Draws the game's page, and the page as a browser shows it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Game.h"
#include "PageLayout.h"

namespace zamfor::sim {

struct RenderStyle {
    double scale = 1;  // device pixels per page pixel
    // The page as the old captures show it: every sprite on whole pixels,
    // no gloss and no hover lighting.
    bool reference = false;
};

// The whole page laid out at `layout`, without noise.
// recycled: a canvas whose memory is drawn into again (its pixels do not matter).
Canvas RenderPage(const Game& game, PageSize layout = {}, RenderStyle style = {}, Canvas recycled = {});

// The page as a browser's page area of width x height device pixels shows
// it: laid out for the area and drawn at the zoom times the display scale,
// sharp at the device's resolution (or, for a stretched game, drawn at 100 %
// and scaled with bilinear filtering), then the options' pixel noise (frame
// varies the noise).
Canvas RenderViewport(const Game& game, int width, int height, uint64_t frame = 0, Canvas recycled = {});

// Everything of the game that RenderViewport's picture of a width x height
// area depends on, the frame's noise aside: where two are equal and the game
// draws no noise, the picture is the same, and a host may show the last one
// again. A renderer that reads more of the game must add it here.
struct PageInputs {
    SimOptions options;
    int zoom = 0, width = 0, height = 0;
    Screen screen = Screen::Board;
    int gameNumber = 0, score = 0, balloonsLeft = 0;
    bool powerup1 = false, powerup2 = false;
    Point hover;
    std::string pressed;
    std::vector<BalloonSprite> sprites;
    std::vector<BurstSprite> bursts;
    ScoreGain gain;
    friend bool operator==(const PageInputs&, const PageInputs&) = default;
};
PageInputs InputsOf(const Game& game, int width, int height);

// Adds uniform noise of at most amplitude to every channel.
void AddNoise(Canvas& canvas, int amplitude, uint64_t seed);
// The options' colour pipeline: brightness, then gamma, then 5-6-5 colour.
void ApplyScreenPipeline(Canvas& canvas, const SimOptions& options);

enum class Browser { Chrome, Firefox, InternetExplorer };
const char* BrowserName(Browser b);       // "chrome", "firefox", "ie"
const char* BrowserClassName(Browser b);  // the top-level window class
bool BrowserFromName(const std::string& name, Browser& out);

// Height of the browser's tab strip and address bar above the page area, at
// a display scale in per cent: Chrome's is 72 pixels at 100 %.
inline constexpr int kToolbarHeight = 72;
int ToolbarHeight(Browser b, int deviceScale = 100);
// The bar a browser slides in above the page ("this site wants to ..."),
// which pushes the page area down.
int InfobarHeight(int deviceScale = 100);

// Drawn at the display scale, without the colour pipeline.
void DrawBrowserToolbar(Canvas& canvas, Browser browser, int width, int deviceScale = 100);
void DrawInfobar(Canvas& canvas, int width, int deviceScale = 100);
// A whole browser window as the screen shows it: toolbar (and infobar)
// above a page area of pageWidth x pageHeight, through the options' pipeline,
// inside a frame frameWidth wide.
Canvas RenderBrowserWindow(const Game& game, Browser browser, int pageWidth, int pageHeight, uint64_t frame = 0,
                           bool infobar = false, int frameWidth = 0);

}  // namespace zamfor::sim
