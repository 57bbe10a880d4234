// PoppitSim.exe: the simulated game in a browser-like window, for Zamfor's
// end-to-end tests and demos. A top-level window of the browser's class
// draws the toolbar; a page-area child draws the page and takes the mouse.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/win32/Dib.h"
#include "sim/Game.h"
#include "sim/HostOptions.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"

namespace {

using namespace zamfor::sim;

constexpr const char* kPageClass = "Chrome_RenderWidgetHostHWND";
constexpr UINT_PTR kTickTimer = 1;

HostOptions g_options;
Game* g_game = nullptr;
HWND g_frame = nullptr;
HWND g_page = nullptr;
FILE* g_record = nullptr;
uint64_t g_paintCount = 0;

zamfor::Point PagePoint(LPARAM lParam) {
    const zamfor::Point v{int(short(LOWORD(lParam))), int(short(HIWORD(lParam)))};
    return g_game->ViewportToPage(v);
}

void Refresh() {
    InvalidateRect(g_page, nullptr, FALSE);
    InvalidateRect(g_frame, nullptr, FALSE);
}

// Ctrl+0 resets the zoom, whichever of the two windows has the focus.
bool HandleKey(WPARAM key) {
    if (key == '0' && GetKeyState(VK_CONTROL) < 0) {
        g_game->ResetZoom();
        Refresh();
        return true;
    }
    return false;
}

LRESULT CALLBACK PageProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT rc;
            GetClientRect(hwnd, &rc);
            zamfor::DrawPixelImage(dc, 0, 0, ToPixelImage(RenderViewport(*g_game, rc.right, rc.bottom, ++g_paintCount)));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_LBUTTONDOWN:
            SetCapture(hwnd);
            SetFocus(hwnd);
            g_game->Tick(GetTickCount());
            g_game->MouseDown(PagePoint(lParam));
            Refresh();
            return 0;
        case WM_LBUTTONUP:
            ReleaseCapture();
            g_game->Tick(GetTickCount());
            g_game->MouseUp(PagePoint(lParam));
            Refresh();
            return 0;
        case WM_MOUSEACTIVATE: return MA_ACTIVATE;
        case WM_KEYDOWN:
            if (HandleKey(wParam)) return 0;
            break;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_SIZE:
            if (g_page) MoveWindow(g_page, 0, kToolbarHeight, LOWORD(lParam), HIWORD(lParam) - kToolbarHeight, TRUE);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT rc;
            GetClientRect(hwnd, &rc);
            Canvas toolbar(rc.right, kToolbarHeight);
            DrawBrowserToolbar(toolbar, g_options.browser, rc.right);
            zamfor::DrawPixelImage(dc, 0, 0, ToPixelImage(toolbar));
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND: return 1;
        case WM_SETFOCUS:
            if (g_page) SetFocus(g_page);
            return 0;
        case WM_KEYDOWN:
            if (HandleKey(wParam)) return 0;
            break;
        case WM_TIMER:
            if (wParam == kTickTimer) {
                const Screen before = g_game->CurrentScreen();
                g_game->Tick(GetTickCount());
                if (g_game->CurrentScreen() != before || g_options.game.noise > 0) Refresh();
            }
            return 0;
        case WM_DESTROY:
            KillTimer(hwnd, kTickTimer);
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

void WriteRecord(const SimEvent& e) {
    if (!g_record) return;
    std::fprintf(g_record, "%s\n", ToJson(e).c_str());
    std::fflush(g_record);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    std::vector<std::string> args(__argv + 1, __argv + __argc);
    std::string error;
    if (!ParseHostOptions(args, g_options, error)) {
        MessageBoxA(nullptr, (error + "\n\nusage: " + kPoppitSimUsage).c_str(), "PoppitSim", MB_OK | MB_ICONERROR);
        return 2;
    }
    if (!g_options.record.empty()) {
        g_record = std::fopen(g_options.record.c_str(), "ab");
        if (!g_record) {
            MessageBoxA(nullptr, ("cannot open " + g_options.record).c_str(), "PoppitSim", MB_OK | MB_ICONERROR);
            return 1;
        }
    }
    Game game(g_options.game);
    g_game = &game;
    game.onEvent = WriteRecord;
    for (const SimEvent& e : game.Events()) WriteRecord(e);  // the first game's start
    if (g_options.start != Screen::Board) game.ShowScreen(g_options.start);

    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = FrameProc;
    frameClass.hInstance = instance;
    frameClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    frameClass.lpszClassName = BrowserClassName(g_options.browser);
    WNDCLASSA pageClass{};
    pageClass.lpfnWndProc = PageProc;
    pageClass.hInstance = instance;
    pageClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    pageClass.lpszClassName = kPageClass;
    if (!RegisterClassA(&frameClass) || !RegisterClassA(&pageClass)) return 1;

    // Size the frame so that the page area has the requested size.
    RECT rc{0, 0, g_options.pageWidth, g_options.pageHeight + kToolbarHeight};
    AdjustWindowRectEx(&rc, WS_OVERLAPPEDWINDOW, FALSE, 0);
    g_frame = CreateWindowExA(0, frameClass.lpszClassName, "Balloon game - PoppitSim", WS_OVERLAPPEDWINDOW,
                              g_options.x, g_options.y, rc.right - rc.left, rc.bottom - rc.top, nullptr, nullptr,
                              instance, nullptr);
    if (!g_frame) return 1;
    RECT client;
    GetClientRect(g_frame, &client);
    g_page = CreateWindowExA(0, kPageClass, "", WS_CHILD | WS_VISIBLE, 0, kToolbarHeight, client.right,
                             client.bottom - kToolbarHeight, g_frame, nullptr, instance, nullptr);
    if (!g_page) return 1;
    SetTimer(g_frame, kTickTimer, 50, nullptr);
    ShowWindow(g_frame, show == SW_HIDE ? SW_SHOWNORMAL : show);
    UpdateWindow(g_frame);
    SetForegroundWindow(g_frame);
    SetFocus(g_page);

    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    if (g_record) std::fclose(g_record);
    return 0;
}
