// The window's size, board display, buttons and panes at 96, 120, 144, 168
// and 192 DPI, in Wine's own thin frames and in Windows 10's thicker ones, and
// what the window does with WM_DPICHANGED. A process reads the density and the
// frame metrics once, when it starts: the parent test sets them in its Wine
// prefix's registry and runs this executable again as a child per density and
// frame, which checks its own window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "resource.h"
#include "ui/MainWindowLayout.h"

namespace zamfor {
namespace {

using testing::MainWindowHarness;

constexpr char kChildDpi[] = "ZAMFOR_TEST_CHILD_DPI";
constexpr char kChildFrames[] = "ZAMFOR_TEST_CHILD_FRAMES";
constexpr char kChildReport[] = "ZAMFOR_TEST_CHILD_REPORT";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";
constexpr char kMetricsKey[] = "Control Panel\\Desktop\\WindowMetrics";
// Windows 8.1's and 10's messages, which the headers give only for newer targets.
constexpr UINT kWmDpiChanged = 0x02E0;
constexpr UINT kWmGetDpiScaledSize = 0x02E4;

std::string Text(const ClientRect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "{%d,%d,%d,%d}", int(r.left), int(r.top), int(r.right), int(r.bottom));
    return text;
}

struct Density {
    int dpi;
    // The client area the layout asks for: the skin's size at 96 DPI; from
    // 120 DPI on as wide as the board display, one column past the skin, and
    // taller (the height the window had in Wine's thin frames before its
    // outer size was derived from the frame).
    int clientWidth, clientHeight;
    // The outer size in Wine's own thin frames: the height it has always had
    // (one column wider now that the board display fits); 0 where there is
    // nothing to compare with (the template's size at 96 DPI, and 192 DPI,
    // where the menu bar wraps).
    int thinWindowWidth, thinWindowHeight;
};
constexpr Density kDensities[] = {
    {96, 227, 328, 0, 0},
    {120, 228, 333, 234, 387},
    {144, 228, 334, 234, 396},
    {168, 228, 383, 234, 455},
    {192, 228, 383, 0, 0},
};

// Windows 10's frame metrics at every scale, as its registry holds them, in
// HKCU\Control Panel\Desktop\WindowMetrics. Wine 8.0 reads these four values
// there (REG_SZ) when a process first asks for them: a negative number is in
// twips, 1/1440 inch, so that it grows with the density (MulDiv(-v, dpi,
// 1440)); a positive one is pixels at 96 DPI, scaled by dpi/96 (Wine's own
// prefix holds 1, 18, 0 and 18, which is its thin frame). Wine draws the
// caption and the menu bar from them (SM_CYCAPTION = caption + 1, SM_CYMENU
// = menu + 1), but the border of a window with a dialog frame and no sizing
// border, like this one, is 3 pixels at every density in Wine, whatever
// BorderWidth and PaddedBorderWidth say: there, the thick frame shows as a
// taller caption and menu bar. Windows 10 also widens the dialog frame by the
// padded border.
struct MetricValue {
    const char* name;
    const char* windows10;
};
constexpr MetricValue kWindows10Frame[] = {
    {"CaptionHeight", "-330"},     // 22 pixels at 96 DPI
    {"BorderWidth", "-15"},        // 1
    {"PaddedBorderWidth", "-60"},  // 4
    {"MenuHeight", "-285"},        // 19
};
constexpr int kWindows10CaptionTwips = 330;
constexpr int kWindows10MenuTwips = 285;

// Registry values of HKCU, put back as they were when the test ends: the
// same type and data, or none where there was none.
class SavedRegistryValues {
public:
    void Save(const char* key, const char* name) {
        Saved s{key, name, false, 0, {}};
        DWORD size = 0;
        if (RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &s.type, nullptr, &size) ==
            ERROR_SUCCESS) {
            s.data.resize(size);
            s.present = RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &s.type,
                                     s.data.data(), &size) == ERROR_SUCCESS;
            s.data.resize(size);
        }
        saved_.push_back(std::move(s));
    }
    ~SavedRegistryValues() {
        for (const Saved& s : saved_) {
            if (s.present)
                RegSetKeyValueA(HKEY_CURRENT_USER, s.key, s.name, s.type, s.data.data(), DWORD(s.data.size()));
            else
                RegDeleteKeyValueA(HKEY_CURRENT_USER, s.key, s.name);
        }
    }

private:
    struct Saved {
        const char* key;
        const char* name;
        bool present = false;
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    std::vector<Saved> saved_;
};

bool SetDword(const char* key, const char* name, DWORD value) {
    return RegSetKeyValueA(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value) == ERROR_SUCCESS;
}

bool SetText(const char* key, const char* name, const std::string& value) {
    return RegSetKeyValueA(HKEY_CURRENT_USER, key, name, REG_SZ, value.c_str(), DWORD(value.size() + 1)) ==
           ERROR_SUCCESS;
}

// This executable with only the child's test, its exit code (-1 when it
// could not run).
DWORD RunChild(int dpi, bool thick, const std::string& report) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" --gtest_filter=MainWindowAtDensity.InAChildProcess";
    SetEnvironmentVariableA(kChildDpi, std::to_string(dpi).c_str());
    SetEnvironmentVariableA(kChildFrames, thick ? "thick" : "thin");
    SetEnvironmentVariableA(kChildReport, report.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(kChildDpi, nullptr);
    SetEnvironmentVariableA(kChildFrames, nullptr);
    SetEnvironmentVariableA(kChildReport, nullptr);
    if (!started) return DWORD(-1);
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}

TEST(MainWindowDensity, ClientHoldsTheSkinAndEveryControlAtEveryDensityInThinAndThickFrames) {
    if (std::getenv(kChildDpi)) GTEST_SKIP() << "the child runs only its own test";
    testing::TempFolder folder;
    SavedRegistryValues saved;
    saved.Save(kDesktopKey, "LogPixels");
    for (const MetricValue& m : kWindows10Frame) saved.Save(kMetricsKey, m.name);
    // Wine's own thin frames first, then Windows 10's.
    for (const bool thick : {false, true}) {
        if (thick) {
            for (const MetricValue& m : kWindows10Frame) ASSERT_TRUE(SetText(kMetricsKey, m.name, m.windows10));
        }
        for (const Density& d : kDensities) {
            SCOPED_TRACE(std::to_string(d.dpi) + (thick ? " DPI, thick frames" : " DPI, thin frames"));
            ASSERT_TRUE(SetDword(kDesktopKey, "LogPixels", DWORD(d.dpi)));
            const std::string report =
                folder.File("child-" + std::to_string(d.dpi) + (thick ? "-thick" : "-thin") + ".txt");
            EXPECT_EQ(RunChild(d.dpi, thick, report), 0u);
            // A filter that matched nothing would pass too; the child says it ran.
            EXPECT_EQ(testing::ReadText(report), "ran " + std::to_string(d.dpi));
        }
    }
}

// The window's outer size for a client area at a density, by the frame the
// system draws there.
SIZE OuterSize(HWND hwnd, int clientWidth, int clientHeight, int dpi) {
    using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjust = reinterpret_cast<AdjustForDpi>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("user32.dll"), "AdjustWindowRectExForDpi")));
    RECT r{0, 0, clientWidth, clientHeight};
    const DWORD style = DWORD(GetWindowLongPtrA(hwnd, GWL_STYLE));
    const DWORD exStyle = DWORD(GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
    if (adjust) adjust(&r, style, GetMenu(hwnd) != nullptr, exStyle, UINT(dpi));
    else AdjustWindowRectEx(&r, style, GetMenu(hwnd) != nullptr, exStyle);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

const Density& DensityAt(int dpi) {
    for (const Density& d : kDensities)
        if (d.dpi == dpi) return d;
    return kDensities[0];
}

// Every visible child control lies inside the client area; a hidden one
// (the template's TEST button) cannot be cut.
void ExpectControlsInside(HWND hwnd, int expectedVisible = 5) {
    RECT client{};
    GetClientRect(hwnd, &client);
    int visible = 0;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        ++visible;
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&r), 2);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
            << "control " << GetDlgCtrlID(child) << " at " << Text(testing::AsClientRect(r)) << " outside the client "
            << client.right << " x " << client.bottom;
    }
    EXPECT_EQ(visible, expectedVisible);  // four buttons and the board display, unless folded away
}

TEST(MainWindowAtDensity, InAChildProcess) {
    const char* dpiText = std::getenv(kChildDpi);
    if (!dpiText) GTEST_SKIP() << "run by MainWindowDensity's test";
    const int dpi = std::atoi(dpiText);
    const char* frames = std::getenv(kChildFrames);
    const bool thick = frames && std::string(frames) == "thick";
    const Density& density = DensityAt(dpi);
    ASSERT_EQ(density.dpi, dpi);
    {
        const WindowDC screen(nullptr);
        ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSX), dpi);
        ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), dpi);
    }
    if (thick) {
        // The registry's frame took: Windows 10's caption and menu bar.
        EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), MulDiv(kWindows10CaptionTwips, dpi, 1440) + 1);
        EXPECT_EQ(GetSystemMetrics(SM_CYMENU), MulDiv(kWindows10MenuTwips, dpi, 1440) + 1);
    }

    MainWindowHarness w;
    ASSERT_TRUE(w.Open());
    RECT window{}, client{};
    GetWindowRect(w.hwnd, &window);
    GetClientRect(w.hwnd, &client);
    const int W = client.right, H = client.bottom;
    std::printf("%d DPI, %s frames: window %ld x %ld, client %d x %d (the layout asks for %d x %d)\n", dpi,
                thick ? "thick" : "thin", window.right - window.left, window.bottom - window.top, W, H,
                density.clientWidth, density.clientHeight);
    // The table says what the layout asks for.
    const DensityLayout layout = AdaptToDensity(dpi, dpi).value_or(kTemplateLayout);
    EXPECT_EQ(layout.clientWidth, density.clientWidth);
    EXPECT_EQ(layout.clientHeight, density.clientHeight);
    // The client holds the skin and what the layout asks for, exactly.
    EXPECT_GE(W, kSkinWidth);
    EXPECT_GE(H, kSkinHeight);
    EXPECT_EQ(W, density.clientWidth);
    EXPECT_EQ(H, density.clientHeight);
    ExpectControlsInside(w.hwnd);
    const PaneRects& panes = w.window->PaneRectangles();
    for (const ClientRect& p : panes)
        EXPECT_TRUE(p.left >= 0 && p.top >= 0 && p.right <= W && p.bottom <= H) << Text(p);
    if (!thick && density.thinWindowWidth) {
        // In thin frames the window keeps the size it has always had.
        EXPECT_EQ(window.right - window.left, density.thinWindowWidth);
        EXPECT_EQ(window.bottom - window.top, density.thinWindowHeight);
    }
    if (dpi == 96) {
        // The template's size, whose client the skin fills exactly.
        // Place and size in dialog units, converted each on its own as the
        // dialog manager does.
        RECT display{5, 7, 141, 109};
        MapDialogRect(w.hwnd, &display);
        EXPECT_EQ(w.ControlRect(IDC_BOARD_DISPLAY),
                  RectAt(display.left, display.top, display.right, display.bottom));
        EXPECT_EQ(panes[0], (ClientRect{9, 309, 152, 326}));
        EXPECT_EQ(panes[1], (ClientRect{168, 309, 227, 324}));
    } else {
        EXPECT_EQ(w.ControlRect(IDC_BOARD_DISPLAY), (ClientRect{8, 11, 228, 191}));
        // The panes hang from the resized client's bottom edge.
        EXPECT_EQ(panes[0], (ClientRect{9, H - 19, W - 75, H - 2}));
        EXPECT_EQ(panes[3], (ClientRect{W - 115, H - 138, W - 5, H - 125}));
    }
    // The buttons keep their pixel places at every density.
    for (const ControlPlace& b : kButtonPlaces) EXPECT_EQ(w.ControlRect(b.id), b.rect) << b.id;

    // The status text stays inside its pane, and a shorter text leaves nothing
    // of a longer one behind, though only the pane is repainted.
    const ClientRect pane = panes[kStatusPane];
    const testing::Pixels blank = testing::ScreenClient(w.hwnd);
    w.window->SetPaneText(kStatusPane, "Monitoring game...", true);
    UpdateWindow(w.hwnd);
    const testing::Pixels written = testing::ScreenClient(w.hwnd);
    w.window->SetPaneText(kStatusPane, ".", true);
    UpdateWindow(w.hwnd);
    const testing::Pixels rewritten = testing::ScreenClient(w.hwnd);
    ASSERT_EQ(written.width, blank.width);
    int inside = 0, outside = 0, leftOver = 0;
    for (int y = 0; y < blank.height; ++y)
        for (int x = 0; x < blank.width; ++x) {
            const bool inPane = x >= pane.left && x < pane.right && y >= pane.top && y < pane.bottom;
            (inPane ? inside : outside) += written.At(x, y) != blank.At(x, y);
            leftOver += x >= pane.left + 12 && rewritten.At(x, y) != blank.At(x, y);
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(leftOver, 0);

    // Moved to a monitor of the next density (Windows sends WM_DPICHANGED
    // with the new DPI and a suggested rectangle, here the one Windows would
    // suggest when nothing answers WM_GETDPISCALEDSIZE: the window scaled
    // linearly), the window stands at the rectangle's top-left with the size
    // the layout and the frame need at the new density. Wine 8.0 makes every
    // process per-monitor aware (the v1 context, whatever the manifest says)
    // but never sends the message itself: it has one density for every
    // monitor, the registry's LogPixels, which GetDpiForWindow gives; so the
    // test sends it, and the frame Wine draws stays the one of the density
    // the process started at.
    const int other = (&density == &kDensities[std::size(kDensities) - 1] ? kDensities[0] : (&density)[1]).dpi;
    const Density& next = DensityAt(other);
    const int width = window.right - window.left, height = window.bottom - window.top;
    RECT suggested{window.left + 40, window.top + 30, 0, 0};
    suggested.right = suggested.left + MulDiv(width, other, dpi);
    suggested.bottom = suggested.top + MulDiv(height, other, dpi);
    const SIZE derived = OuterSize(w.hwnd, next.clientWidth, next.clientHeight, other);
    SIZE asked{width, height};
    EXPECT_TRUE(SendMessageA(w.hwnd, kWmGetDpiScaledSize, WPARAM(other), LPARAM(&asked)));
    EXPECT_EQ(asked.cx, derived.cx);
    EXPECT_EQ(asked.cy, derived.cy);
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(other, other), LPARAM(&suggested));
    RECT moved{}, movedClient{};
    GetWindowRect(w.hwnd, &moved);
    GetClientRect(w.hwnd, &movedClient);
    std::printf("  WM_DPICHANGED to %d: window %ld x %ld at %ld,%ld, client %ld x %ld "
                "(suggested %ld x %ld at %ld,%ld)\n",
                other, moved.right - moved.left, moved.bottom - moved.top, moved.left, moved.top, movedClient.right,
                movedClient.bottom, suggested.right - suggested.left, suggested.bottom - suggested.top,
                suggested.left, suggested.top);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.top, suggested.top);
    EXPECT_EQ(moved.right - moved.left, derived.cx);
    // Wine still draws the old density's frame: where that is thicker than
    // the new density's, the window grows by what the client lacks.
    EXPECT_TRUE(moved.bottom - moved.top == derived.cy || movedClient.bottom == next.clientHeight)
        << moved.bottom - moved.top << " " << derived.cy;
    EXPECT_GE(movedClient.right, next.clientWidth);
    EXPECT_GE(movedClient.bottom, next.clientHeight);
    EXPECT_EQ(w.ControlRect(IDC_BOARD_DISPLAY),
              other == 96 ? (ClientRect{8, 11, 220, 188}) : (ClientRect{8, 11, 228, 191}));
    for (const ControlPlace& b : kButtonPlaces) EXPECT_EQ(w.ControlRect(b.id), b.rect) << b.id;
    ExpectControlsInside(w.hwnd);
    // And back: the window it was, where Windows suggests.
    RECT back = window;
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(dpi, dpi), LPARAM(&back));
    RECT returned{};
    GetWindowRect(w.hwnd, &returned);
    EXPECT_EQ(testing::AsClientRect(returned), testing::AsClientRect(window));
    GetClientRect(w.hwnd, &client);
    EXPECT_EQ(client.right, W);
    EXPECT_EQ(client.bottom, H);
    if (dpi != 96) {
        EXPECT_EQ(w.ControlRect(IDC_BOARD_DISPLAY), (ClientRect{8, 11, 228, 191}));
    }

    // Collapsed, the board stays folded away at the new density, and comes
    // back in the window it was.
    w.Command(IDC_COLLAPSE);
    ASSERT_FALSE(w.window->Expanded());
    const SIZE derivedCollapsed = OuterSize(w.hwnd, next.clientWidth, next.clientHeight - kCollapseHeight, other);
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(other, other), LPARAM(&suggested));
    GetWindowRect(w.hwnd, &moved);
    GetClientRect(w.hwnd, &movedClient);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.right - moved.left, derivedCollapsed.cx);
    EXPECT_TRUE(moved.bottom - moved.top == derivedCollapsed.cy ||
                movedClient.bottom == next.clientHeight - kCollapseHeight)
        << moved.bottom - moved.top << " " << derivedCollapsed.cy;
    EXPECT_GE(movedClient.bottom, next.clientHeight - kCollapseHeight);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(w.hwnd, IDC_BOARD_DISPLAY)));
    ExpectControlsInside(w.hwnd, 4);
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(dpi, dpi), LPARAM(&back));
    GetClientRect(w.hwnd, &client);
    EXPECT_EQ(client.bottom, H - kCollapseHeight);
    w.Command(IDC_COLLAPSE);
    ASSERT_TRUE(w.window->Expanded());
    GetWindowRect(w.hwnd, &returned);
    EXPECT_EQ(testing::AsClientRect(returned), testing::AsClientRect(window));
    ExpectControlsInside(w.hwnd);

    if (const char* report = std::getenv(kChildReport)) testing::WriteText(report, "ran " + std::to_string(dpi));
}

}  // namespace
}  // namespace zamfor
