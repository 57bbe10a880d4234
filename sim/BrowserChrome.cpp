#include "BrowserChrome.h"

#include "PixelBridge.h"

namespace zamfor::sim {

int BrowserChrome::PageTop() const {
    return ToolbarHeight(browser_, screen_.deviceScale) + (infobar_ ? InfobarHeight(screen_.deviceScale) : 0);
}

bool BrowserChrome::Tick(uint32_t now) {
    if (!infobarDue_ || int32_t(now - infobarAt_) < 0) return false;
    infobarDue_ = false;
    if (infobar_) return false;
    infobar_ = true;
    return true;
}

Canvas BrowserChrome::Render(int width) const {
    const int toolbar = ToolbarHeight(browser_, screen_.deviceScale);
    Canvas out(width, PageTop());
    Canvas top(width, toolbar);
    DrawBrowserToolbar(top, browser_, width, screen_.deviceScale);
    out.Blit(top, 0, 0);
    if (infobar_) {
        Canvas bar(width, InfobarHeight(screen_.deviceScale));
        DrawInfobar(bar, width, screen_.deviceScale);
        out.Blit(bar, 0, toolbar);
    }
    ApplyScreenPipeline(out, screen_);
    return out;
}

const PixelImage& BrowserChrome::Picture(int width) {
    const Drawn now{width, screen_.deviceScale, infobar_};
    if (drawn_ != now) {
        ToPixelImage(Render(width), picture_);
        drawn_ = now;
    }
    return picture_;
}

}  // namespace zamfor::sim
