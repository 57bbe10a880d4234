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
    const int height = sim::ToolbarHeight(o.browser, o.game.deviceScale) + o.pageHeight + 2 * o.frameWidth;
    return {o.x, o.y, o.x + o.pageWidth + 2 * o.frameWidth, o.y + height};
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
    // The display scale the page is drawn at is its monitor's.
    if (secondMonitor) {
        desktop.SetMonitorDpi(96);
        desktop.AddSecondMonitor(kSecondMonitor, uint32_t(96 * kSecondMonitorScale / 100));
    } else {
        desktop.SetMonitorDpi(uint32_t(96 * o.game.deviceScale / 100));
    }
    if (o.start != sim::Screen::Board) game.ShowScreen(o.start);
}

}  // namespace zamfor::tool
