#include "screen/WindowFinder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "input/WindowUtil.h"

namespace zamfor {
namespace {

// What the system calls would hand over: names cut to their buffers.
constexpr size_t kTitleLimit = 250;
constexpr size_t kClassLimit = 100;

// Desktop, shell and tool windows that may lie in front of the browser.
// "libBRDlg" is our own bug-report window.
constexpr std::array<std::string_view, 40> kSkippedClasses{
    "ThumbnailClass", "Button", "Shell_TrayWnd", "Progman", "SysListView32", "SHELLDLL_DefView", "SysHeader",
    "CabinetWClass", "Desktop User Picture", "DV2ControlHost", "SideBar", "tooltips_class", "WorkerW",
    "Internet Explorer_Hidden", "ComboLBox", "ThumbnailStackClass", "#32770", "libBRDlg", "TCallMonitorForm",
    "HwndWrapper", "WindowsForms", "ACMON", "YahooZamforMain", "ROCKETDOCK", "wndclass NumLock OSD",
    "BasicWindow", "TStarForm", "RfFloatingBar", "TForm1", "Afx:0000000000400000:0", "CompatWindowDesktop",
    "StartMenuSearchPane", "MagnifierWindow", "SymHTMLDialog", "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass", "OSKMainClass", "CisMainWizard", "OtakuSoftware", "Qt5QWindow"};
constexpr std::string_view kSkippedTitle = "Microsoft Store";

std::string Cut(std::string s, size_t limit) {
    if (s.size() > limit) s.resize(limit);
    return s;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

// Shown where a player could see and click it. Cloaked windows say they are
// visible; graphics drivers' and recorders' overlays lie over everything as
// click-through, no-activate tool windows.
bool PlayerCanSee(Desktop& desktop, WindowId w) {
    if (!desktop.IsWindowVisible(w) || desktop.IsWindowCloaked(w)) return false;
    const uint32_t ex = desktop.GetWindowLongA(w, kGwlExStyle);
    const bool clickThrough = (ex & kWsExLayered) && (ex & kWsExTransparent);
    return !clickThrough && !(ex & (kWsExToolWindow | kWsExNoActivate));
}

// The tests, in order, stopping at the first that fails.
bool IsCandidate(Desktop& desktop, WindowId w) {
    if (!PlayerCanSee(desktop, w)) return false;
    if (desktop.GetWindowLongA(w, kGwlStyle) & kWsMinimize) return false;
    const std::string title = Cut(desktop.GetWindowTextA(w), kTitleLimit);
    if (title.empty()) return false;
    const std::string cls = ClassNameOf(desktop, w);
    for (std::string_view skipped : kSkippedClasses)
        if (Contains(cls, skipped)) return false;
    if (Contains(title, kSkippedTitle)) return false;
    WindowRect r;
    if (!desktop.GetWindowRect(w, r)) return false;
    return r.Width() > 450 && r.Height() > 400;
}

}  // namespace

std::string ClassNameOf(Desktop& desktop, WindowId w) { return Cut(desktop.GetClassNameA(w), kClassLimit); }

int EnumerateCandidates(Desktop& desktop, std::vector<WindowId>& list) {
    list.clear();
    for (WindowId w : desktop.EnumWindows())
        if (IsCandidate(desktop, w)) list.push_back(w);
    return int(list.size());
}

WindowId FindChildWindowByClass(Desktop& desktop, WindowId parent, const std::vector<std::string_view>& include,
                                const std::vector<std::string_view>& exclude, bool caseSensitive) {
    auto has = [caseSensitive](std::string_view text, std::string_view part) {
        return caseSensitive ? Contains(text, part) : ContainsIgnoringCase(text, part);
    };
    for (WindowId child : desktop.EnumChildWindows(parent)) {
        const std::string cls = desktop.GetClassNameA(child);
        if (cls.empty()) continue;
        const bool included = std::all_of(include.begin(), include.end(), [&](auto part) { return has(cls, part); });
        const bool excluded = std::any_of(exclude.begin(), exclude.end(), [&](auto part) { return has(cls, part); });
        if (included && !excluded) return child;
    }
    return 0;
}

WindowId FindGameWindow(Desktop& desktop, GameWindowCache& cache, Point anchor, WindowId ownWindow) {
    const WindowId root = desktop.GetDesktopWindow();
    // 1. The remembered window, while it is still shown.
    const WindowId cached = cache.cachedGameWindow;
    if (cached != 0 && desktop.IsWindow(cached) && PlayerCanSee(desktop, cached) && !desktop.IsIconic(cached) &&
        cached != root)
        return cached;

    // 2. Else the front-most candidate that is not ours.
    std::vector<WindowId> candidates;
    EnumerateCandidates(desktop, candidates);
    const auto front = std::find_if(candidates.begin(), candidates.end(),
                                    [&](WindowId w) { return w != ownWindow && w != root; });
    if (front == candidates.end()) return 0;
    const WindowId candidate = *front;
    const bool located = anchor.x != 0 || anchor.y != 0;
    if (!located) return candidate;

    // 3. With a known anchor it must be the window that shows there.
    if (cache.cachedGameWindow == 0) {
        Point screen = anchor;
        if (WindowToScreen(desktop, candidate, screen) &&
            TopLevelWindow(desktop, desktop.WindowFromPoint(screen)) == candidate)
            cache.cachedGameWindow = candidate;
    }
    if (cache.cachedGameWindow != candidate) {
        cache.cachedGameWindow = 0;
        return 0;
    }
    return candidate;
}

}  // namespace zamfor
