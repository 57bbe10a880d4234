// Draws the game's page, and the page as a browser shows it.
#pragma once

#include <cstdint>
#include <string>

#include "Canvas.h"
#include "Game.h"

namespace zamfor::sim {

// The page at 100 % zoom, kPageWidth x kPageHeight, without noise.
Canvas RenderPage(const Game& game);

// The page as a browser's page area of the given size shows it: scaled by
// the game's zoom from the top-left corner, the site's backdrop beyond the
// page, and the options' pixel noise (frame varies the noise).
Canvas RenderViewport(const Game& game, int width, int height, uint64_t frame = 0);

// Adds uniform noise of at most amplitude to every channel.
void AddNoise(Canvas& canvas, int amplitude, uint64_t seed);

enum class Browser { Chrome, Firefox, InternetExplorer };
const char* BrowserName(Browser b);      // "chrome", "firefox", "ie"
const char* BrowserClassName(Browser b);  // the top-level window class
bool BrowserFromName(const std::string& name, Browser& out);

// Height of the browser's tab strip and address bar above the page area.
inline constexpr int kToolbarHeight = 72;

void DrawBrowserToolbar(Canvas& canvas, Browser browser, int width);
// A whole browser window: toolbar above a page area of pageWidth x pageHeight.
Canvas RenderBrowserWindow(const Game& game, Browser browser, int pageWidth, int pageHeight, uint64_t frame = 0);

}  // namespace zamfor::sim
