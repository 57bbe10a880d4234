// The whole window scaled at 96, 120, 144, 168, 192 and 288 DPI, in Wine's
// own thin frames and in Windows 10's thicker ones, and what the window does
// with WM_DPICHANGED. A process reads the density and the
// frame metrics once, when it starts: the parent test sets them in its Wine
// prefix's registry and runs this executable again as a child per density and
// frame, which checks its own window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "settings/Settings.h"
#include "ui/win32/AboutDlg.h"
#include "ui/win32/ProgramOptions.h"
#include "resource.h"
#include "ui/Dpi.h"
#include "ui/MainWindowLayout.h"
#include "ui/PaneLayout.h"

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

constexpr int kDensities[] = {96, 120, 144, 168, 192, 288};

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

TEST(MainWindowDensity, TheWholeWindowIsScaledAtEveryDensityInThinAndThickFrames) {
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
        for (const int dpi : kDensities) {
            SCOPED_TRACE(std::to_string(dpi) + (thick ? " DPI, thick frames" : " DPI, thin frames"));
            ASSERT_TRUE(SetDword(kDesktopKey, "LogPixels", DWORD(dpi)));
            const std::string report =
                folder.File("child-" + std::to_string(dpi) + (thick ? "-thick" : "-thin") + ".txt");
            EXPECT_EQ(RunChild(dpi, thick, report), 0u);
            // A filter that matched nothing would pass too; the child says it ran.
            EXPECT_EQ(testing::ReadText(report), "ran " + std::to_string(dpi));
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

bool Overlap(const ClientRect& a, const ClientRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Within(const ClientRect& inner, const ClientRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The window is the 96-DPI window scaled to dpi: its client exactly the
// skin's size scaled (less the folded board when collapsed), every control
// where the layout puts it, inside the client and over no other, every pane
// in its slot of the skin with no control over it, the menu bar one row, the
// pane font the 96-DPI one scaled.
void ExpectScaledWindow(testing::MainWindowHarness& w, int dpi) {
    // Windows draws a per-monitor-v2 window's menu bar in the font of the
    // window's density; Wine 8.0 in that of the density the process started
    // at, so a window moved to a sparser monitor has a bar too wide for it
    // there. Its one row is checked where the font is the window's or smaller.
    const WindowDC screen(nullptr);
    const bool menuFontFits = GetDeviceCaps(screen.get(), LOGPIXELSY) <= dpi;
    SCOPED_TRACE("checked at " + std::to_string(dpi) + " DPI");
    const WindowLayout layout = MainWindowAt(dpi);
    const bool expanded = w.window->Expanded();
    const int folded = expanded ? 0 : layout.collapseHeight;
    RECT client{};
    GetClientRect(w.hwnd, &client);
    EXPECT_EQ(client.right, layout.clientWidth);
    EXPECT_EQ(client.bottom, layout.clientHeight - folded);
    EXPECT_EQ(w.window->Dpi(), dpi);

    if (expanded) {
        EXPECT_EQ(w.ControlRect(IDC_BOARD_DISPLAY), layout.display);
    }
    EXPECT_EQ(IsWindowVisible(GetDlgItem(w.hwnd, IDC_BOARD_DISPLAY)) != FALSE, expanded);
    for (const ControlPlace& b : layout.buttons) EXPECT_EQ(w.ControlRect(b.id), b.rect.OffsetY(-folded)) << b.id;

    std::vector<std::pair<int, ClientRect>> controls;
    for (HWND child = GetWindow(w.hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;  // the template's hidden TEST button
        RECT r{};
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, w.hwnd, reinterpret_cast<POINT*>(&r), 2);
        controls.emplace_back(GetDlgCtrlID(child), testing::AsClientRect(r));
    }
    EXPECT_EQ(controls.size(), expanded ? 5u : 4u);  // four buttons and the board display, unless folded away
    for (size_t i = 0; i < controls.size(); ++i) {
        const ClientRect& r = controls[i].second;
        EXPECT_TRUE(Within(r, ClientRect{0, 0, client.right, client.bottom}))
            << "control " << controls[i].first << " at " << Text(r) << " outside the client";
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(r, controls[j].second)) << controls[i].first << " and " << controls[j].first;
    }

    const PaneRects& panes = w.window->PaneRectangles();
    // Folded, the read-out's panes lie above the client with the skin's rows.
    for (size_t i = 0; i < (expanded ? panes.size() : 2); ++i) {
        const ClientRect slot = DpiScale(i < 2 ? kStatusStripSlot : kReadoutSlot, dpi).OffsetY(-folded);
        EXPECT_TRUE(Within(panes[i], slot)) << "pane " << i << " at " << Text(panes[i]) << " outside " << Text(slot);
        for (const auto& [id, r] : controls) EXPECT_FALSE(Overlap(panes[i], r)) << "pane " << i << ", control " << id;
    }

    // One row: every item of the bar has the same top.
    const HMENU menu = GetMenu(w.hwnd);
    ASSERT_NE(menu, nullptr);
    RECT first{};
    ASSERT_TRUE(GetMenuItemRect(w.hwnd, menu, 0, &first));
    for (int i = 1; menuFontFits && i < GetMenuItemCount(menu); ++i) {
        RECT item{};
        ASSERT_TRUE(GetMenuItemRect(w.hwnd, menu, UINT(i), &item));
        EXPECT_EQ(item.top, first.top) << "menu item " << i << " on another row";
    }

    RedrawWindow(w.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(w.window->PaneFontHeight(), PaneFontHeight(10, dpi));
}

int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// The dialogs at the density: the template laid out by the dialog manager,
// the pictures drawn for the scale, the About box's notices in a font grown
// with the template's units so that every line shows in its box.
void ExpectDialogsAt(int dpi) {
    SCOPED_TRACE("dialogs at " + std::to_string(dpi) + " DPI");
    CAboutDlg about(GetModuleHandleA(nullptr), [](const char*) {});
    ASSERT_TRUE(about.Create(nullptr));
    ShowWindow(about.Hwnd(), SW_SHOWNOACTIVATE);
    UpdateWindow(about.Hwnd());
    testing::Pump();
    const HWND icon = FindWindowExA(about.Hwnd(), nullptr, "Static", nullptr);
    EXPECT_EQ(IconWidth(reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0))), DpiScale(32, dpi));
    RECT units{0, 0, 4, 8};
    ASSERT_TRUE(MapDialogRect(about.Hwnd(), &units));
    EXPECT_EQ(about.NoticeFontHeight(), dpi == 96 ? 11 : MulDiv(11, units.bottom, 13));
    // At 96 DPI the box is as it has always been.
    for (const uint16_t id : {uint16_t(IDC_LEGAL_WARNING), uint16_t(IDC_TRADEMARK_NOTICE)}) {
        if (dpi == 96) break;
        const HWND notice = GetDlgItem(about.Hwnd(), id);
        RECT box{};
        GetClientRect(notice, &box);
        char text[512] = {};
        GetWindowTextA(notice, text, sizeof text);
        const WindowDC dc(notice);
        const SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(notice, WM_GETFONT, 0, 0)));
        RECT needed = box;
        DrawTextA(dc.get(), text, -1, &needed, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
        EXPECT_LE(needed.bottom, box.bottom) << "notice " << id << " needs " << needed.bottom << " of " << box.bottom;
        EXPECT_LE(needed.right, box.right) << "notice " << id;
    }
    DestroyWindow(about.Hwnd());

    Settings settings;
    bool changed = false;
    const HICON test = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_TEST_SOUND), IMAGE_ICON, 16, 16, 0));
    const HICON browse = static_cast<HICON>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_BROWSE_SOUND), IMAGE_ICON, 16, 16, 0));
    OptionsContext context{settings, "C:\\nowhere\\Zamfor.exe", changed, test, browse, [](const std::string&) {},
                           [](HWND) { return std::string(); }, "", [](HWND, const std::string&) {}};
    {
        CProgramOptions options(GetModuleHandleA(nullptr), context);
        ASSERT_TRUE(options.Create(nullptr));
        for (const uint16_t button : {uint16_t(IDC_TEST_SOUND), uint16_t(IDC_BROWSE_SOUND)})
            EXPECT_EQ(IconWidth(options.ButtonIcon(button)), DpiScale(16, dpi)) << button;
        DestroyWindow(options.Hwnd());
    }
    DestroyIcon(test);
    DestroyIcon(browse);
}

TEST(MainWindowAtDensity, InAChildProcess) {
    const char* dpiText = std::getenv(kChildDpi);
    if (!dpiText) GTEST_SKIP() << "run by MainWindowDensity's test";
    const int dpi = std::atoi(dpiText);
    const char* frames = std::getenv(kChildFrames);
    const bool thick = frames && std::string(frames) == "thick";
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
    std::printf("%d DPI, %s frames: window %ld x %ld, client %ld x %ld, pane font %ld\n", dpi,
                thick ? "thick" : "thin", window.right - window.left, window.bottom - window.top, client.right,
                client.bottom, w.window->PaneFontHeight());
    ExpectScaledWindow(w, dpi);
    if (dpi == 96) {
        // The template's own window, untouched: the board display where the
        // dialog manager puts it, each of place and size converted on its own.
        RECT display{5, 7, 141, 109};
        MapDialogRect(w.hwnd, &display);
        EXPECT_EQ(RectAt(display.left, display.top, display.right, display.bottom), kDisplayPlace);
        EXPECT_EQ(w.window->PaneRectangles()[0], (ClientRect{9, 309, 152, 326}));
        EXPECT_EQ(w.window->PaneRectangles()[1], (ClientRect{168, 309, 227, 324}));
    }

    // The status text stays inside its pane, and a shorter text leaves nothing
    // of a longer one behind, though only the pane is repainted.
    const ClientRect pane = w.window->PaneRectangles()[kStatusPane];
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
            leftOver += x >= pane.left + DpiScale(12, dpi) && rewritten.At(x, y) != blank.At(x, y);
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(leftOver, 0);

    // Moved to a monitor of another density (Windows sends WM_DPICHANGED
    // with the new DPI and a suggested rectangle, here the one Windows would
    // suggest when nothing answers WM_GETDPISCALEDSIZE: the window scaled
    // linearly), the window stands at the rectangle's top-left, scaled to the
    // new density. Wine 8.0 makes every process per-monitor aware (the v1
    // context, whatever the manifest says) but never sends the message
    // itself: it has one density for every monitor, the registry's LogPixels,
    // which GetDpiForWindow gives; so the test sends it, and the frame Wine
    // draws stays the one of the density the process started at.
    const int other = dpi == 192 ? 96 : 192;
    const int width = window.right - window.left, height = window.bottom - window.top;
    RECT suggested{window.left + 40, window.top + 30, 0, 0};
    suggested.right = suggested.left + MulDiv(width, other, dpi);
    suggested.bottom = suggested.top + MulDiv(height, other, dpi);
    const WindowLayout there = MainWindowAt(other);
    const SIZE derived = OuterSize(w.hwnd, there.clientWidth, there.clientHeight, other);
    SIZE asked{width, height};
    EXPECT_TRUE(SendMessageA(w.hwnd, kWmGetDpiScaledSize, WPARAM(other), LPARAM(&asked)));
    EXPECT_EQ(asked.cx, derived.cx);
    EXPECT_EQ(asked.cy, derived.cy);
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(other, other), LPARAM(&suggested));
    RECT moved{};
    GetWindowRect(w.hwnd, &moved);
    std::printf("  WM_DPICHANGED to %d: window %ld x %ld at %ld,%ld (suggested %ld x %ld at %ld,%ld)\n", other,
                moved.right - moved.left, moved.bottom - moved.top, moved.left, moved.top,
                suggested.right - suggested.left, suggested.bottom - suggested.top, suggested.left, suggested.top);
    EXPECT_EQ(moved.left, suggested.left);
    EXPECT_EQ(moved.top, suggested.top);
    ExpectScaledWindow(w, other);
    // And back: the window it was, where Windows suggests.
    RECT back = window;
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(dpi, dpi), LPARAM(&back));
    RECT returned{};
    GetWindowRect(w.hwnd, &returned);
    EXPECT_EQ(testing::AsClientRect(returned), testing::AsClientRect(window));
    ExpectScaledWindow(w, dpi);

    // Collapsed, the board stays folded away at the new density, and comes
    // back in the window it was.
    w.Command(IDC_COLLAPSE);
    ASSERT_FALSE(w.window->Expanded());
    ExpectScaledWindow(w, dpi);
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(other, other), LPARAM(&suggested));
    GetWindowRect(w.hwnd, &moved);
    EXPECT_EQ(moved.left, suggested.left);
    ExpectScaledWindow(w, other);
    SendMessageA(w.hwnd, kWmDpiChanged, MAKEWPARAM(dpi, dpi), LPARAM(&back));
    ExpectScaledWindow(w, dpi);
    w.Command(IDC_COLLAPSE);
    ASSERT_TRUE(w.window->Expanded());
    GetWindowRect(w.hwnd, &returned);
    EXPECT_EQ(testing::AsClientRect(returned), testing::AsClientRect(window));
    ExpectScaledWindow(w, dpi);

    ExpectDialogsAt(dpi);

    if (const char* report = std::getenv(kChildReport)) testing::WriteText(report, "ran " + std::to_string(dpi));
}

}  // namespace
}  // namespace zamfor
