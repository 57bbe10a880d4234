#include "PlayDesktop.h"

#include <algorithm>

#include "PlayOptions.h"
#include "controller/sim/SimZamfor.h"

namespace zamfor::tool {
namespace {

// With the game at its usual size, the screen and Zamfor's place are the
// ones every recorded game was played with; a larger page area moves Zamfor
// right and makes the screen larger.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr Point kZamforAt{1000, 80};
constexpr int kGap = 40;

WindowRect BrowserRect(const sim::HostOptions& o) {
    const int height = sim::ToolbarHeight(o.browser, o.game.deviceScale) + o.pageHeight;
    return {o.x, o.y, o.x + o.pageWidth, o.y + height};
}

Point ZamforAt(const sim::HostOptions& o) { return {std::max(kZamforAt.x, BrowserRect(o).right + kGap), kZamforAt.y}; }

int ScreenWidth(const sim::HostOptions& o) {
    return std::max(kScreenWidth, ZamforAt(o).x + SimZamfor::kWindowWidth + kGap);
}

int ScreenHeight(const sim::HostOptions& o) {
    return std::max({kScreenHeight, BrowserRect(o).bottom + kGap, kZamforAt.y + SimZamfor::kWindowHeight + kGap});
}

}  // namespace

PlayDesktop::PlayDesktop(const sim::HostOptions& o, bool secondMonitor)
    : desktop(ScreenWidth(o), ScreenHeight(o)), game(o.game), host(desktop, game, o), zamforAt(ZamforAt(o)) {
    if (secondMonitor) desktop.AddSecondMonitor(kSecondMonitor);
    if (o.start != sim::Screen::Board) game.ShowScreen(o.start);
}

}  // namespace zamfor::tool
