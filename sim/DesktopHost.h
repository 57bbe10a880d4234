// Shows the game in a browser-like window of the simulated desktop: a
// top-level window of the browser's class with the toolbar (and, when it
// slides in, the infobar), and a page-area child that draws the page and
// takes the mouse. Ctrl+0 resets the zoom; a resized window resizes its page
// area; the infobar pushes the page area down and makes it shorter.
#pragma once

#include <memory>

#include "Game.h"
#include "HostOptions.h"
#include "Render.h"
#include "platform/sim/SimDesktop.h"

namespace zamfor::sim {

class DesktopHost {
public:
    // topLeft: where the window's top-left corner goes on the screen; the
    // page area is pageWidth x pageHeight, inside a frame frameWidth wide.
    DesktopHost(SimDesktop& desktop, Game& game, Browser browser = Browser::Chrome, Point topLeft = {60, 40},
                int pageWidth = kPageWidthDefault, int pageHeight = kPageHeightDefault, int frameWidth = 0);
    // The window PoppitSim.exe opens for these options: browser, place,
    // page-area size, frame, and the infobar sliding in on time. The game is the
    // caller's, made from options.game.
    DesktopHost(SimDesktop& desktop, Game& game, const HostOptions& options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    WindowId Window() const { return window_; }
    WindowId PageArea() const { return page_; }
    Game& TheGame() { return game_; }

    void ShowInfobar(bool shown);
    bool InfobarShown() const;
    // The infobar slides in by itself once the desktop's clock has moved on
    // by ms, at the next message pump after a paint.
    void ShowInfobarAfter(uint32_t ms);
    // The tab leaves the game's site for some other web page, or comes back;
    // the game itself carries on unseen meanwhile.
    void ShowOtherPage(bool shown);
    // A busy browser: the page takes each mouse button ms after it was
    // pressed or released, in order, and shows what it showed meanwhile.
    void SetInputLag(uint32_t ms);
    // The player changes the display's scale (per cent): the browser keeps
    // its window's size, as a maximised or snapped one does, and draws its
    // toolbar and the page at the new scale.
    void SetDisplayScale(int percent);
    // The developer tools docked along the bottom, height pixels tall: a
    // page area of their own, found before the game's among the window's
    // children, while the window keeps its size and the game's page shrinks.
    void DockDevTools(int height);

    static constexpr int kPageWidthDefault = 848;
    static constexpr int kPageHeightDefault = 600;

private:
    class Frame;
    class Page;

    SimDesktop& desktop_;
    Game& game_;
    std::shared_ptr<Frame> frame_;
    WindowId window_ = 0;
    WindowId page_ = 0;
    std::shared_ptr<Page> pageWindow_;
};

}  // namespace zamfor::sim
