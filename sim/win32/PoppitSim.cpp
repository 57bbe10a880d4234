// PoppitSim.exe: the simulated game in a browser-like window, for Zamfor's
// end-to-end tests and demos. A top-level window of the browser's class
// draws the toolbar; a page-area child draws the page and takes the mouse.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/Dib.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/WindowObject.h"
#include "sim/BrowserChrome.h"
#include "sim/Game.h"
#include "sim/HostOptions.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"

namespace {

using namespace zamfor::sim;

constexpr const char* kPageClass = "Chrome_RenderWidgetHostHWND";
constexpr UINT_PTR kTickTimer = 1;

struct CloseFile {
    void operator()(FILE* f) const noexcept { std::fclose(f); }
};

// The stand-in browser: the game, its two windows and the record file.
class BrowserWindow {
public:
    explicit BrowserWindow(const HostOptions& options)
        : options_(options), game_(options.game), chrome_(options.browser, options.game) {}
    BrowserWindow(const BrowserWindow&) = delete;
    BrowserWindow& operator=(const BrowserWindow&) = delete;

    // Opens the record file, writes the first game's start to it and shows
    // the starting screen; false with a message when the file cannot be opened.
    bool StartGame(std::string& error);
    // Registers the window classes and shows the windows; false on failure.
    bool Create(HINSTANCE instance, int show);

    LRESULT FrameMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
    LRESULT PageMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

private:
    zamfor::Point StagePoint(LPARAM lParam) const;
    void LayOutPage();
    void Refresh();
    bool HandleKey(WPARAM key);
    void WriteRecord(const SimEvent& e);

    HostOptions options_;
    Game game_;
    BrowserChrome chrome_;  // the toolbar and, once it slid in, the infobar
    std::unique_ptr<FILE, CloseFile> record_;
    HWND frame_ = nullptr;
    HWND page_ = nullptr;
    uint64_t paintCount_ = 0;
    zamfor::sim::Canvas drawn_;  // the last page painted, and its memory for the next
    zamfor::PixelImage pixels_;
};

bool BrowserWindow::StartGame(std::string& error) {
    if (!options_.record.empty()) {
        record_.reset(std::fopen(options_.record.c_str(), "ab"));
        if (!record_) {
            error = "cannot open " + options_.record;
            return false;
        }
    }
    game_.onEvent = [this](const SimEvent& e) { WriteRecord(e); };
    for (const SimEvent& e : game_.Events()) WriteRecord(e);  // the first game's start
    if (options_.start != Screen::Board) game_.ShowScreen(options_.start);
    if (options_.infobarMs >= 0) chrome_.ShowInfobarAt(GetTickCount() + uint32_t(options_.infobarMs));
    return true;
}

bool BrowserWindow::Create(HINSTANCE instance, int show) {
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = zamfor::ObjectWindowProc<BrowserWindow, &BrowserWindow::FrameMessage>;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    frameClass.lpszClassName = BrowserClassName(options_.browser);
    WNDCLASSA pageClass{};
    pageClass.lpfnWndProc = zamfor::ObjectWindowProc<BrowserWindow, &BrowserWindow::PageMessage>;
    pageClass.hInstance = instance;
    pageClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    pageClass.lpszClassName = kPageClass;
    if (!RegisterClassA(&frameClass) || !RegisterClassA(&pageClass)) return false;

    // Size the frame so that the page area has the requested size.
    RECT rc{0, 0, options_.pageWidth, options_.pageHeight + chrome_.PageTop()};
    if (!AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0)) return false;
    frame_ = CreateWindowExA(0, frameClass.lpszClassName, "Balloon game - PoppitSim", WS_OVERLAPPEDWINDOW, options_.x,
                             options_.y, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr, instance, this);
    if (!frame_) return false;
    RECT client;
    if (!GetClientRect(frame_, &client)) return false;
    page_ = CreateWindowExA(0, kPageClass, "", WS_CHILD | WS_VISIBLE, 0, chrome_.PageTop(), client.right,
                            client.bottom - chrome_.PageTop(), frame_, nullptr, instance, this);
    if (!page_) return false;
    LayOutPage();
    if (!SetTimer(frame_, kTickTimer, 50, nullptr)) return false;
    // The results of these say what the window was before or whether the
    // system let us take the focus; neither is a failure.
    ShowWindow(frame_, show == SW_HIDE ? SW_SHOWNORMAL : show);
    UpdateWindow(frame_);
    SetForegroundWindow(frame_);
    SetFocus(page_);
    return true;
}

zamfor::Point BrowserWindow::StagePoint(LPARAM lParam) const {
    const zamfor::Point v{int(short(LOWORD(lParam))), int(short(HIWORD(lParam)))};
    return game_.ViewportToStage(v);
}

// The page area fills the frame's client area below the toolbar and infobar,
// and the page is laid out again for its size.
void BrowserWindow::LayOutPage() {
    RECT client;
    if (!page_ || !GetClientRect(frame_, &client)) return;
    const int top = chrome_.PageTop();
    MoveWindow(page_, 0, top, client.right, client.bottom - top, TRUE);
    game_.SetViewport(client.right, client.bottom - top);
}

void BrowserWindow::Refresh() {
    InvalidateRect(page_, nullptr, FALSE);
    InvalidateRect(frame_, nullptr, FALSE);
}

// Ctrl+0 resets the zoom, whichever of the two windows has the focus.
bool BrowserWindow::HandleKey(WPARAM key) {
    if (key == '0' && GetKeyState(VK_CONTROL) < 0) {
        game_.ResetZoom();
        Refresh();
        return true;
    }
    return false;
}

void BrowserWindow::WriteRecord(const SimEvent& e) {
    if (!record_) return;
    std::fprintf(record_.get(), "%s\n", ToJson(e).c_str());
    std::fflush(record_.get());
}

LRESULT BrowserWindow::PageMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    switch (msg) {
        case WM_PAINT: {
            const zamfor::PaintDC dc(hwnd);
            RECT rc;
            if (dc && GetClientRect(hwnd, &rc)) {
                game_.SetViewport(rc.right, rc.bottom);
                // Drawn into the last paint's memory: the page repaints often.
                drawn_ = RenderViewport(game_, rc.right, rc.bottom, ++paintCount_, std::move(drawn_));
                ToPixelImage(drawn_, pixels_);
                zamfor::DrawPixelImage(dc.get(), 0, 0, pixels_);
            }
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
            SetCapture(hwnd);
            SetFocus(hwnd);
            game_.Tick(GetTickCount());
            game_.MouseDown(StagePoint(lParam));
            Refresh();
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            game_.Tick(GetTickCount());
            game_.MouseUp(StagePoint(lParam));
            Refresh();
            return 0;
        case WM_MOUSEMOVE: {
            // Buttons under the cursor light up.
            const char* before = game_.ButtonAt(game_.Hover());
            game_.MouseMove(StagePoint(lParam));
            if (game_.ButtonAt(game_.Hover()) != before) InvalidateRect(page_, nullptr, FALSE);
            return 0;
        }
        case WM_MOUSEACTIVATE: return MA_ACTIVATE;
        case WM_KEYDOWN:
            if (HandleKey(wParam)) return 0;
            break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT BrowserWindow::FrameMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
    switch (msg) {
        case WM_SIZE:
            LayOutPage();
            return 0;
        case WM_PAINT: {
            const zamfor::PaintDC dc(hwnd);
            RECT rc;
            if (dc && GetClientRect(hwnd, &rc)) {
                zamfor::DrawPixelImage(dc.get(), 0, 0, chrome_.Picture(rc.right));
            }
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_SETFOCUS:
            if (page_) SetFocus(page_);
            return 0;
        case WM_KEYDOWN:
            if (HandleKey(wParam)) return 0;
            break;
        case WM_TIMER:
            if (wParam == kTickTimer) {
                const Screen before = game_.CurrentScreen();
                const bool wasAnimating = game_.Animating();
                game_.Tick(GetTickCount());
                const bool infobarCame = chrome_.Tick(GetTickCount());
                if (infobarCame) LayOutPage();
                if (infobarCame || game_.CurrentScreen() != before || wasAnimating || options_.game.noise > 0)
                    Refresh();
            }
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kTickTimer);
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void ShowError(const std::string& text) { MessageBoxA(nullptr, text.c_str(), "PoppitSim", MB_OK | MB_ICONERROR); }

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    const std::vector<std::string> args(__argv + 1, __argv + __argc);
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(args, options, error)) {
        ShowError(error + "\n\nusage: " + kPoppitSimUsage);
        return 2;
    }
    BrowserWindow browser(options);
    if (!browser.StartGame(error)) {
        ShowError(error);
        return 1;
    }
    if (!browser.Create(instance, show)) return 1;

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
