#include "Decoys.h"

#include <algorithm>
#include <utility>

namespace zamfor::sim {
namespace {

// Win32's values; only the decoys use them.
constexpr uint32_t kWsMaximize = 0x01000000;
constexpr uint32_t kWsExToolWindow = 0x00000080;

// A window that paints itself in one colour with a title strip.
class Plain : public SimWindow {
public:
    Plain(ColorRef body, ColorRef strip) : body_(body), strip_(strip) {}
    void Paint(WindowCanvas& c) override {
        c.FillRect({0, 0, c.Width() - 1, c.Height() - 1}, body_);
        c.FillRect({0, 0, c.Width() - 1, std::min(c.Height(), 24) - 1}, strip_);
    }

private:
    ColorRef body_, strip_;
};

class KeyLog : public Plain {
public:
    explicit KeyLog(std::shared_ptr<std::vector<int>> keys)
        : Plain(Rgb(250, 250, 252), Rgb(74, 21, 75)), keys_(std::move(keys)) {}
    void OnKey(int vk, bool down) override {
        if (down) keys_->push_back(vk);
    }

private:
    std::shared_ptr<std::vector<int>> keys_;
};

WindowId Make(SimDesktop& d, const char* cls, const char* title, WindowRect r, uint32_t style, uint32_t exStyle,
              ColorRef body, ColorRef strip, bool cloaked = false) {
    SimWindowSpec desc;
    desc.className = cls;
    desc.title = title;
    desc.rect = r;
    desc.style = style;
    desc.exStyle = exStyle;
    desc.cloaked = cloaked;
    return d.CreateSimWindow(desc, std::make_shared<Plain>(body, strip));
}

void SendToBack(SimDesktop& d, WindowId w) {
    d.SetWindowPos(w, kHwndBottom, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
}

}  // namespace

Decoys AddDecoys(SimDesktop& d, WindowId game) {
    WindowRect g;
    d.GetWindowRect(game, g);
    const int32_t sw = d.GetSystemMetrics(kSmCxScreen), sh = d.GetSystemMetrics(kSmCyScreen);
    const uint32_t shown = kWsVisible | kWsOverlappedWindow;
    Decoys out;
    // Behind everything: a browser maximised on the primary screen, its frame
    // hanging 8 pixels over every edge, and a frame cloaked on another
    // virtual desktop right behind the game.
    out.maximised = Make(d, "MozillaWindowClass", "New Tab - Mozilla Firefox", {-8, -8, sw + 8, sh - 40 + 8},
                         shown | kWsMaximize, 0, Rgb(240, 240, 244), Rgb(200, 200, 210));
    SendToBack(d, out.maximised);
    out.cloaked = Make(d, "ApplicationFrameWindow", "Settings", {g.left + 40, g.top + 30, g.left + 1040, g.top + 730},
                       shown, 0, Rgb(255, 0, 255), Rgb(255, 0, 255), true);
    // In front: helpers that are never shown, a browser minimised out of
    // sight, a chat program too narrow to be a browser, and a note that
    // stays on top of the game's toolbar.
    out.hiddenChromeHelper =
        Make(d, "Chrome_WidgetWin_1", "Chrome helper", {0, 0, 1200, 900}, kWsOverlappedWindow, 0, 0, 0);
    out.hiddenFirefoxHelper =
        Make(d, "MozillaWindowClass", "", {100, 100, 900, 700}, kWsPopup, kWsExToolWindow, 0, 0);
    out.minimised = Make(d, "IEFrame", "Internet Explorer", {-32000, -32000, -31840, -31972}, shown | kWsMinimize, 0,
                         Rgb(200, 220, 250), Rgb(30, 110, 200));
    out.chat = Make(d, "Chrome_WidgetWin_1", "Team chat", {sw - 440, 40, sw - 20, 700}, shown, 0,
                    Rgb(250, 250, 252), Rgb(74, 21, 75));
    out.note = Make(d, "StickyNote", "Note", {g.left + 260, g.top - 140, g.left + 560, g.top + 50},
                    kWsVisible | kWsPopup, kWsExTopmost | kWsExToolWindow, Rgb(255, 247, 160), Rgb(240, 220, 90));
    d.SetForegroundWindow(game);
    d.SetWindowPos(out.cloaked, game, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
    return out;
}

ChatInFront AddChatInFront(SimDesktop& d, WindowId game) {
    WindowRect g;
    d.GetWindowRect(game, g);
    ChatInFront out;
    out.keys = std::make_shared<std::vector<int>>();
    SimWindowSpec desc;
    desc.className = "Chrome_WidgetWin_1";
    desc.title = "Team chat";
    desc.rect = WindowRect{g.left + 30, g.top + 20, g.left + 30 + 900, g.top + 20 + 700};
    out.window = d.CreateSimWindow(desc, std::make_shared<KeyLog>(out.keys));
    d.SetForegroundWindow(out.window);
    return out;
}

}  // namespace zamfor::sim
