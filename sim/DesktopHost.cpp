/*
 * Builds the game's browser-like window on the simulated desktop and routes its paints and input.
 * A Frame is the top-level window: it paints the border and the BrowserChrome toolbar, and lays
 * out its child windows below the toolbar after every move, resize, scale change, infobar change
 * or docking of developer tools. A Page is the page-area child: it paints the game through
 * RenderViewport, gives it the desktop's clock, and passes it left-button presses, either at once
 * or after an input lag. DesktopHost owns both and forwards its public calls to them.
 */
#include "DesktopHost.h"

#include <algorithm>
#include <deque>

#include "BrowserChrome.h"
#include "PixelBridge.h"

namespace zamfor::sim {
namespace {
// A pale window border, as a system frame shows round a browser.
constexpr ColorRef kFrameColour = Rgb(192, 196, 200);
}  // namespace

class DesktopHost::Page : public SimWindow {
public:
    explicit Page(Game& game) : game_(game) {}

    // Ticks the game before drawing, so the page shows the game at the desktop's current time.
    // Sets the viewport to the canvas, so the game learns of a size change before it lays out.
    void Paint(zamfor::WindowCanvas& canvas) override {
        // The game's loading page moves on with the desktop's clock.
        game_.Tick(Owner()->GetTickCount());
        game_.SetViewport(canvas.Width(), canvas.Height());
        // While another site is shown, the game keeps ticking but its page is not drawn and frame_
        // does not advance.
        if (otherPage_) {
            canvas.Blit(ToPixelImage(OtherPage(canvas.Width(), canvas.Height())), 0, 0);
            return;
        }
        // The desktop repaints whenever its clock moves, mostly over a page
        // that shows what it showed: that is shown again, unless the game
        // draws a new noise each frame.
        ++frame_;
        PageInputs inputs = InputsOf(game_, canvas.Width(), canvas.Height());
        // The cached pixels_ are reused unless the game draws noise, nothing has been drawn yet,
        // or the inputs that decide the picture differ from those of the last draw.
        if (game_.Options().noise > 0 || !drawn_ || inputs != drawnFor_) {
            // Drawn into the last paint's memory: fresh pages each paint cost
            // more to map than to draw under the sanitizers.
            page_ = RenderViewport(game_, canvas.Width(), canvas.Height(), frame_, std::move(page_));
            ToPixelImage(page_, pixels_);
            drawnFor_ = std::move(inputs);
            drawn_ = true;
        }
        canvas.Blit(pixels_, 0, 0);
    }
    void ShowOtherPage(bool shown) {
        otherPage_ = shown;
        Invalidate();
    }
    void OnMouseButton(int button, bool down, Point p) override {
        // Only the first button counts, and clicks on another site never reach the game.
        if (button != 0 || otherPage_) return;
        // With no lag, each press or release reaches the game at once. Otherwise it waits in
        // lagged_ with its due time. Only the first entry of an empty queue arms the timer,
        // because OnTimer re-arms it for the rest.
        if (lagMs_ == 0) return Take(down, p);
        lagged_.push_back({down, p, Owner()->GetTickCount() + lagMs_});
        if (lagged_.size() == 1) Owner()->SetTimer(Id(), kLagTimer, lagMs_);
    }
    void OnTimer(uintptr_t id) override {
        if (id != kLagTimer) return;
        Owner()->KillTimer(Id(), kLagTimer);
        const uint32_t now = Owner()->GetTickCount();
        // Takes every entry that is already due, in press order. The difference is read as signed,
        // so the test still holds when the 32-bit clock wraps. Example: with a lag of 100 ms,
        // presses at 0 and 30 are due at 100 and 130; the timer at 100 takes the first and re-arms
        // for 30 ms.
        while (!lagged_.empty() && int32_t(now - lagged_.front().due) >= 0) {
            const Lagged next = lagged_.front();
            lagged_.pop_front();
            Take(next.down, next.at);
        }
        if (!lagged_.empty()) Owner()->SetTimer(Id(), kLagTimer, lagged_.front().due - now);
    }
    void SetInputLag(uint32_t ms) { lagMs_ = ms; }
    // The page is laid out again for the new size before any click lands.
    void OnWindowPosChanged() override {
        WindowRect r;
        if (Owner()->GetWindowRect(Id(), r)) game_.SetViewport(r.right - r.left, r.bottom - r.top);
    }

private:
    static constexpr uintptr_t kLagTimer = 1;
    struct Lagged {
        bool down;
        Point at;
        uint32_t due;
    };

    void Take(bool down, Point p) {
        // Brings the game's clock up to now, so a lagged press is judged at the time it lands
        // rather than when it was made.
        game_.Tick(Owner()->GetTickCount());
        if (down) game_.MouseDown(game_.ViewportToStage(p));
        else game_.MouseUp(game_.ViewportToStage(p));
        Invalidate();
    }
    // A plain page of some other site: a header bar over a light body with
    // a few lines of grey text blocks.
    static Canvas OtherPage(int width, int height) {
        // Negative sizes give an empty canvas. The top 48 rows are the header. Below it come
        // twelve grey blocks, each 10 rows tall, one every 28 rows from row 80, running from x 40
        // to 280, 400 or 520 in turn. Rows past the canvas are skipped.
        Canvas c(std::max(width, 0), std::max(height, 0), Pixel{246, 247, 250});
        for (int y = 0; y < std::min(48, c.Height()); ++y) c.FillSpan(0, c.Width() - 1, y, Pixel{40, 90, 160});
        for (int line = 0; line < 12; ++line) {
            const int y0 = 80 + line * 28;
            for (int y = y0; y < y0 + 10 && y < c.Height(); ++y)
                c.FillSpan(40, 40 + (line % 3 + 2) * 120, y, Pixel{190, 192, 198});
        }
        return c;
    }

    Game& game_;
    uint64_t frame_ = 0;
    Canvas page_;
    PixelImage pixels_;
    bool drawn_ = false;
    PageInputs drawnFor_;
    bool otherPage_ = false;
    // 0 means presses go straight to the game.
    uint32_t lagMs_ = 0;
    std::deque<Lagged> lagged_;
};

// enable_shared_from_this gives Paint the weak pointer it needs for the posted layout.
class DesktopHost::Frame : public SimWindow, public std::enable_shared_from_this<Frame> {
public:
    Frame(Game& game, Browser browser, int frameWidth)
        : chrome(browser, game.Options()), frameWidth(frameWidth), game_(game) {}
    WindowId page = 0;
    WindowId devTools = 0;  // docked along the bottom, devToolsHeight tall
    int devToolsHeight = 0;
    BrowserChrome chrome;
    // Border width on every side; with 0 no border is drawn and the chrome fills the window.
    const int frameWidth;

    void Paint(zamfor::WindowCanvas& canvas) override {
        if (frameWidth > 0) canvas.FillRect(Rect{0, 0, canvas.Width() - 1, canvas.Height() - 1}, kFrameColour);
        canvas.Blit(chrome.Picture(canvas.Width() - 2 * frameWidth), frameWidth, frameWidth);
        // The browser slides the bar in on its own time, between two frames.
        if (chrome.Tick(Owner()->GetTickCount())) {
            Owner()->PostTask([self = weak_from_this()] {
                if (const auto frame = self.lock(); frame && frame->Owner()) frame->LayOut();
            });
        }
    }
    void Show(bool shown) {
        chrome.ShowInfobar(shown);
        LayOut();
    }
    void OnKey(int vk, bool down) override {
        // Control's state is tracked from its own key events, so Ctrl+0 needs Control held when 0
        // goes down.
        if (vk == kVkControl) control_ = down;
        if (vk == '0' && down && control_) {
            game_.ResetZoom();
            Invalidate();
        }
    }
    void OnWindowPosChanged() override { LayOut(); }
    void LayOut() {
        WindowRect r;
        if (!Owner() || !Owner()->GetWindowRect(Id(), r)) return;
        // The page sits below the border and the toolbar, with PageTop including any infobar. It
        // fills the rest of the window, less the bottom border and the developer tools' strip
        // right under it. Example: with frame 0 and PageTop 80, a 680-tall window with 200-pixel
        // tools gives a page at 80, 400 tall, and tools at 480.
        const int top = frameWidth + chrome.PageTop();
        const int width = r.right - r.left - 2 * frameWidth;
        const int height = r.bottom - r.top - top - frameWidth - devToolsHeight;
        Owner()->SetWindowPos(page, 0, frameWidth, top, width, height, kSwpNoZOrder | kSwpNoActivate);
        if (devTools)
            Owner()->SetWindowPos(devTools, 0, frameWidth, top + height, width, devToolsHeight,
                                  kSwpNoZOrder | kSwpNoActivate);
        Invalidate();
    }

private:
    Game& game_;
    bool control_ = false;
};

DesktopHost::DesktopHost(SimDesktop& desktop, Game& game, Browser browser, Point topLeft, int pageWidth,
                         int pageHeight, int frameWidth)
    : desktop_(desktop), game_(game) {
    frame_ = std::make_shared<Frame>(game, browser, frameWidth);
    SimWindowSpec top;
    top.className = BrowserClassName(browser);
    top.title = "Balloon game";
    // Sizes the window so the page area is exactly pageWidth by pageHeight under the toolbar at
    // its current height. With the defaults, frame 0 and a toolbar of T, the window is 848 by T +
    // 600.
    const int toolbar = frame_->chrome.PageTop();
    const int f = frameWidth;
    top.rect = {topLeft.x, topLeft.y, topLeft.x + pageWidth + 2 * f, topLeft.y + toolbar + pageHeight + 2 * f};
    window_ = desktop.CreateSimWindow(top, frame_);
    SimWindowSpec area;
    area.className = "Chrome_RenderWidgetHostHWND";
    area.rect = {f, f + toolbar, f + pageWidth, f + toolbar + pageHeight};
    area.parent = window_;
    // No background: the page paints every pixel itself.
    area.background.reset();
    pageWindow_ = std::make_shared<Page>(game);
    page_ = desktop.CreateSimWindow(area, pageWindow_);
    frame_->page = page_;
    // Sets the viewport now, so the game lays out for the page before its first paint.
    game.SetViewport(pageWidth, pageHeight);
}

DesktopHost::DesktopHost(SimDesktop& desktop, Game& game, const HostOptions& o)
    : DesktopHost(desktop, game, o.browser, {o.x, o.y}, o.pageWidth, o.pageHeight, o.frameWidth) {
    // A negative infobarMs shows no infobar.
    if (o.infobarMs >= 0) ShowInfobarAfter(uint32_t(o.infobarMs));
}

DesktopHost::~DesktopHost() { desktop_.DestroyWindow(window_); }

void DesktopHost::ShowInfobar(bool shown) { frame_->Show(shown); }

bool DesktopHost::InfobarShown() const { return frame_->chrome.InfobarShown(); }

void DesktopHost::ShowOtherPage(bool shown) { pageWindow_->ShowOtherPage(shown); }

void DesktopHost::SetInputLag(uint32_t ms) { pageWindow_->SetInputLag(ms); }

void DesktopHost::SetDisplayScale(int percent) {
    game_.SetDeviceScale(percent);
    frame_->chrome.SetDeviceScale(percent);
    // The window keeps its size. LayOut takes the page's top from the chrome at the new scale, so
    // the page area moves and changes height.
    frame_->LayOut();
}

void DesktopHost::DockDevTools(int height) {
    SimWindowSpec tools;
    tools.className = "Chrome_RenderWidgetHostHWND";
    tools.parent = window_;
    tools.background = Rgb(36, 36, 36);
    // Created without a rect: the LayOut below places it and shrinks the page.
    frame_->devTools = desktop_.CreateSimWindow(tools);
    frame_->devToolsHeight = height;
    frame_->LayOut();
}

// Stored as an absolute time on the desktop's clock, which the chrome's Tick compares against at
// each paint.
void DesktopHost::ShowInfobarAfter(uint32_t ms) { frame_->chrome.ShowInfobarAt(desktop_.GetTickCount() + ms); }

}  // namespace zamfor::sim
