// The window's size, board display, buttons and panes at 96, 120, 144 and 168
// DPI. A process reads the density once, when it starts: the parent test sets
// it in its Wine prefix's registry and runs this executable again as a child
// per density, which checks its own window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "resource.h"
#include "ui/MainWindowLayout.h"

namespace zamfor {
namespace {

using testing::MainWindowHarness;

constexpr char kChildDpi[] = "ZAMFOR_TEST_CHILD_DPI";
constexpr char kChildReport[] = "ZAMFOR_TEST_CHILD_REPORT";
constexpr char kDesktopKey[] = "Control Panel\\Desktop";

struct Density {
    int dpi;
    int windowWidth, windowHeight;  // 0: the template's own size
};
constexpr Density kDensities[] = {{96, 0, 0}, {120, 233, 387}, {144, 233, 396}, {168, 233, 455}};

using testing::AsClientRect;

// The density of the prefix, put back as it was when the test ends.
class LogPixelsSetting {
public:
    LogPixelsSetting() {
        DWORD size = sizeof original_;
        hadValue_ = RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", RRF_RT_REG_DWORD, nullptr, &original_,
                                 &size) == ERROR_SUCCESS;
    }
    ~LogPixelsSetting() {
        if (hadValue_)
            Set(int(original_));
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels");
    }
    bool Set(int dpi) {
        const DWORD value = DWORD(dpi);
        return RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", REG_DWORD, &value, sizeof value) ==
               ERROR_SUCCESS;
    }

private:
    DWORD original_ = 0;
    bool hadValue_ = false;
};

// This executable with only the child's test, its exit code (-1 when it
// could not run).
DWORD RunChild(int dpi, const std::string& report) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string command = std::string("\"") + self + "\" --gtest_filter=MainWindowAtDensity.InAChildProcess";
    SetEnvironmentVariableA(kChildDpi, std::to_string(dpi).c_str());
    SetEnvironmentVariableA(kChildReport, report.c_str());
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableA(kChildDpi, nullptr);
    SetEnvironmentVariableA(kChildReport, nullptr);
    if (!started) return DWORD(-1);
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}

TEST(MainWindowDensity, SizeBoardDisplayAndPanesAtFourDensities) {
    if (std::getenv(kChildDpi)) GTEST_SKIP() << "the child runs only its own test";
    testing::TempFolder folder;
    LogPixelsSetting setting;
    for (const Density& d : kDensities) {
        SCOPED_TRACE(d.dpi);
        ASSERT_TRUE(setting.Set(d.dpi));
        const std::string report = folder.File("child-" + std::to_string(d.dpi) + ".txt");
        EXPECT_EQ(RunChild(d.dpi, report), 0u);
        // A filter that matched nothing would pass too; the child says it ran.
        EXPECT_EQ(testing::ReadText(report), "ran " + std::to_string(d.dpi));
    }
}

TEST(MainWindowAtDensity, InAChildProcess) {
    const char* dpiText = std::getenv(kChildDpi);
    if (!dpiText) GTEST_SKIP() << "run by MainWindowDensity.SizeBoardDisplayAndPanesAtFourDensities";
    const int dpi = std::atoi(dpiText);
    const Density* density = nullptr;
    for (const Density& d : kDensities)
        if (d.dpi == dpi) density = &d;
    ASSERT_NE(density, nullptr);
    {
        const WindowDC screen(nullptr);
        ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSX), dpi);
        ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), dpi);
    }

    MainWindowHarness w;
    ASSERT_TRUE(w.Open());
    RECT window{}, client{};
    GetWindowRect(w.hwnd, &window);
    GetClientRect(w.hwnd, &client);
    const int W = client.right, H = client.bottom;
    const PaneRects& panes = w.window->PaneRectangles();
    if (density->windowWidth == 0) {
        // The template's size, whose client the skin fills exactly.
        EXPECT_EQ(W, kSkinWidth);
        EXPECT_EQ(H, kSkinHeight);
        // Place and size in dialog units, converted each on its own as the
        // dialog manager does.
        RECT display{5, 7, 141, 109};
        MapDialogRect(w.hwnd, &display);
        EXPECT_EQ(w.ControlRect(IDC_BOARD_DISPLAY),
                  RectAt(display.left, display.top, display.right, display.bottom));
        EXPECT_EQ(panes[0], (ClientRect{9, 309, 152, 326}));
        EXPECT_EQ(panes[1], (ClientRect{168, 309, 227, 324}));
    } else {
        EXPECT_EQ(window.right - window.left, density->windowWidth);
        EXPECT_EQ(window.bottom - window.top, density->windowHeight);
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

    if (const char* report = std::getenv(kChildReport)) testing::WriteText(report, "ran " + std::to_string(dpi));
}

}  // namespace
}  // namespace zamfor
