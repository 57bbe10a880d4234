#include "DesktopHost.h"

#include <optional>

#include "PixelBridge.h"

namespace zamfor::sim {

class DesktopHost::Page : public SimWindow {
public:
    explicit Page(Game& game) : game_(game) {}

    void Paint(zamfor::WindowCanvas& canvas) override {
        // The game's loading page moves on with the desktop's clock.
        game_.Tick(Owner()->GetTickCount());
        game_.SetViewport(canvas.Width(), canvas.Height());
        canvas.Blit(ToPixelImage(RenderViewport(game_, canvas.Width(), canvas.Height(), ++frame_)), 0, 0);
    }
    void OnMouseButton(int button, bool down, Point p) override {
        if (button != 0) return;
        game_.Tick(Owner()->GetTickCount());
        if (down) game_.MouseDown(game_.ViewportToStage(p));
        else game_.MouseUp(game_.ViewportToStage(p));
        Invalidate();
    }
    // The page is laid out again for the new size before any click lands.
    void OnWindowPosChanged() override {
        WindowRect r;
        if (Owner()->GetWindowRect(Id(), r)) game_.SetViewport(r.right - r.left, r.bottom - r.top);
    }

private:
    Game& game_;
    uint64_t frame_ = 0;
};

class DesktopHost::Frame : public SimWindow, public std::enable_shared_from_this<Frame> {
public:
    Frame(Game& game, Browser browser) : game_(game), browser_(browser) {}
    WindowId page = 0;
    bool infobar = false;
    std::optional<uint32_t> infobarDue;  // the desktop tick when the infobar slides in

    int PageTop() const {
        const int scale = game_.Options().deviceScale;
        return ToolbarHeight(browser_, scale) + (infobar ? InfobarHeight(scale) : 0);
    }
    void Paint(zamfor::WindowCanvas& canvas) override {
        const int scale = game_.Options().deviceScale;
        const int toolbar = ToolbarHeight(browser_, scale);
        Canvas top(canvas.Width(), toolbar);
        DrawBrowserToolbar(top, browser_, canvas.Width(), scale);
        ApplyScreenPipeline(top, game_.Options());
        canvas.Blit(ToPixelImage(top), 0, 0);
        if (infobar) {
            Canvas bar(canvas.Width(), InfobarHeight(scale));
            DrawInfobar(bar, canvas.Width(), scale);
            ApplyScreenPipeline(bar, game_.Options());
            canvas.Blit(ToPixelImage(bar), 0, toolbar);
        }
        // The browser slides the bar in on its own time, between two frames.
        if (infobarDue && int32_t(Owner()->GetTickCount() - *infobarDue) >= 0) {
            infobarDue.reset();
            Owner()->PostTask([self = weak_from_this()] {
                if (const auto frame = self.lock(); frame && frame->Owner()) frame->Show(true);
            });
        }
    }
    void Show(bool shown) {
        infobar = shown;
        LayOut();
        Invalidate();
    }
    void OnKey(int vk, bool down) override {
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
        const int top = PageTop();
        Owner()->SetWindowPos(page, 0, 0, top, r.right - r.left, r.bottom - r.top - top, kSwpNoZOrder | kSwpNoActivate);
    }

private:
    Game& game_;
    Browser browser_;
    bool control_ = false;
};

DesktopHost::DesktopHost(SimDesktop& desktop, Game& game, Browser browser, Point topLeft, int pageWidth,
                         int pageHeight)
    : desktop_(desktop), game_(game) {
    frame_ = std::make_shared<Frame>(game, browser);
    SimWindowSpec top;
    top.className = BrowserClassName(browser);
    top.title = "Balloon game";
    const int toolbar = ToolbarHeight(browser, game.Options().deviceScale);
    top.rect = {topLeft.x, topLeft.y, topLeft.x + pageWidth, topLeft.y + toolbar + pageHeight};
    window_ = desktop.CreateSimWindow(top, frame_);
    SimWindowSpec area;
    area.className = "Chrome_RenderWidgetHostHWND";
    area.rect = {0, toolbar, pageWidth, toolbar + pageHeight};
    area.parent = window_;
    area.background.reset();
    page_ = desktop.CreateSimWindow(area, std::make_shared<Page>(game));
    frame_->page = page_;
    game.SetViewport(pageWidth, pageHeight);
}

DesktopHost::~DesktopHost() { desktop_.DestroyWindow(window_); }

void DesktopHost::ShowInfobar(bool shown) { frame_->Show(shown); }

bool DesktopHost::InfobarShown() const { return frame_->infobar; }

void DesktopHost::ShowInfobarAfter(uint32_t ms) { frame_->infobarDue = desktop_.GetTickCount() + ms; }

}  // namespace zamfor::sim
