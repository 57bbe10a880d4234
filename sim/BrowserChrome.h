// What a browser window shows above the page: its toolbar and, once it has
// slid in, the infobar. Both hosts lay their page area out below it.
#pragma once

#include <cstdint>
#include <optional>

#include "Canvas.h"
#include "Game.h"
#include "Render.h"
#include "platform/PixelImage.h"

namespace zamfor::sim {

class BrowserChrome {
public:
    BrowserChrome(Browser browser, const SimOptions& screen) : browser_(browser), screen_(screen) {}

    Browser Kind() const { return browser_; }
    void SetDeviceScale(int percent) { screen_.deviceScale = percent; }
    // Device pixels between the window's top and the page area.
    int PageTop() const;
    bool InfobarShown() const { return infobar_; }
    void ShowInfobar(bool shown) { infobar_ = shown; }
    void ShowInfobarAt(uint32_t tick) {
        infobarDue_ = true;
        infobarAt_ = tick;
    }
    // Slides the infobar in when its time has come; true when the page area
    // has to move.
    bool Tick(uint32_t now);
    // The toolbar and infobar, width device pixels wide, as the screen shows them.
    Canvas Render(int width) const;
    // Render's picture, drawn again only when the width, the scale or the
    // infobar changed: the hosts paint the frame with every page.
    const PixelImage& Picture(int width);

private:
    Browser browser_;
    SimOptions screen_;
    bool infobar_ = false;
    bool infobarDue_ = false;
    uint32_t infobarAt_ = 0;
    PixelImage picture_;
    struct Drawn {
        int width, deviceScale;
        bool infobar;
        bool operator==(const Drawn&) const = default;
    };
    std::optional<Drawn> drawn_;
};

}  // namespace zamfor::sim
