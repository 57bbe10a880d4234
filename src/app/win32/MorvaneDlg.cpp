#include "app/win32/MorvaneDlg.h"

#include <wtsapi32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "app/win32/StartupSound.h"
#include "look/LookFiles.h"
#include "platform/Files.h"
#include "platform/ModulePath.h"
#include "platform/win32/SystemFunction.h"
#include "settings/SettingsLocation.h"
#include "support/win32/ProcessHoldings.h"
#include "ui/Dpi.h"
#include "ui/MainWindowLayout.h"
#include "ui/win32/AboutDlg.h"
#include "ui/win32/ProgramOptions.h"
#include "ui/win32/SkinIds.h"

namespace zamfor {
namespace {

constexpr char kProgramVersion[] = "Zamfor 7.6 - Pogo version";
constexpr char kBugReportTopic[] = "hlpmenu";

HWND AsHwnd(WindowId w) { return reinterpret_cast<HWND>(w); }

// A control's window rectangle in its parent's client coordinates.
RECT ChildRect(HWND parent, HWND child) {
    RECT r{};
    if (::GetWindowRect(child, &r)) ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// user32 functions of Windows 10 (1607, 1703), looked up at run time: older
// Windows lack them.
template <typename Function>
Function User32Function(const char* name) {
    return SystemFunction<Function>(::GetModuleHandleA("user32.dll"), name);
}

using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using SetDialogDpiChangeBehaviorFunction = BOOL(WINAPI*)(HWND, int mask, int values);
constexpr int kDialogDpiChangeDisableAll = 1;  // DDC_DISABLE_ALL

// The window's density: its own DPI where Windows tells it (per monitor, as
// the manifest asks), else the screen's logical pixels per inch.
struct WindowDensity {
    int x = 96, y = 96;
};

WindowDensity DensityOf(HWND hwnd) {
    static const auto dpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
    if (dpiForWindow)
        if (const UINT dpi = dpiForWindow(hwnd)) return {int(dpi), int(dpi)};
    const WindowDC screen(nullptr);
    if (!screen) return {};
    return {::GetDeviceCaps(screen.get(), LOGPIXELSX), ::GetDeviceCaps(screen.get(), LOGPIXELSY)};
}

// Windows 8.1's and 10's messages, which the headers give only for newer targets.
constexpr UINT kWmDpiChanged = 0x02E0;
constexpr UINT kWmGetDpiScaledSize = 0x02E4;

std::string ReadFileText(const char* path) {
    std::ifstream in = InputFile(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What the user must hear at start-up about the files beside the program;
// empty when they can all be reached, or when the settings that cannot be
// have a copy in the user's folder already.
std::string StartupWarning(const std::string& exePath, const SettingsLocation& where) {
    std::string text;
    if (ExecutableDirectory(exePath).empty())
        text = "Zamfor cannot tell which folder it was started from, so it cannot reach the files installed "
               "beside it: it cannot read the game's board (bps.txt) or play the start-up sound, and it does "
               "not read the settings (Quellon.ini) there.";
    else if (!where.Beside().HasFile() && !SettingsFileExists(where.UserCopy()))
        text = "The path of Zamfor's folder is too long for its settings file (Quellon.ini):\n\n" +
               ExecutableDirectory(exePath);
    else
        return {};
    if (SettingsFileExists(where.UserCopy()))
        text += std::string("\n\nYour settings are read from and saved to ") + where.UserCopy().Path() + ".";
    else if (where.UserCopy().HasFile())
        text += std::string("\n\nChanged settings go to ") + where.UserCopy().Path() + ".";
    else
        text += "\n\nChanged settings cannot be saved; they apply until Zamfor is closed.";
    return text;
}

}  // namespace

CMorvaneDlg::CMorvaneDlg(HINSTANCE instance, ProcessState& process, Desktop& desktop, MainWindowServices services)
    : CSkinDialog(instance, IDD_ZAMFOR_DIALOG, IDB_SKIN),
      process_(process),
      desktop_(desktop),
      services_(std::move(services)),
      engine_(process.snapshot, process.settings),
      link_(engine_, desktop),
      display_(instance, process.reader, engine_.State(), process.settings),
      icon_(::LoadIconA(instance, MAKEINTRESOURCEA(IDR_MAINFRAME))) {
    if (!services_.openPage) services_.openPage = OpenWebPage;
    if (!services_.bugReport) services_.bugReport = BugReport;
    if (!services_.playSound) services_.playSound = PlaySoundAsync;
    if (!services_.tellUser) services_.tellUser = TellUser;
    if (!services_.askUser) services_.askUser = AskUser;
    MapCommands();
}

CMorvaneDlg::~CMorvaneDlg() { EndLearning(); }

void CMorvaneDlg::MapCommands() {
    // The play buttons go to the controller, which exists while the window does.
    for (const uint16_t id : {kAutoPlayButton, kShowHintButton, kPlayHintButton})
        OnCommand(id, [this, id] {
            if (controller_) controller_->OnCommand(id);
        });
    OnCommand(IDC_COLLAPSE, [this] { CollapseExpand(); });
    OnCommand(IDC_TEST, [] {});

    OnCommand(ID_PROGRAM_OPTIONS, [this] { OpenProgramOptions(); });
    OnCommand(ID_TRAY_OPTIONS, [this] { OpenProgramOptions(); });
    OnCommand(ID_LEARN_LOOK, [this] { LearnLook(); });
    OnCommand(ID_REQUEST_FEATURE, [] { RequestAFeature(); });
    OnCommand(ID_ROOM_POGO, [this] { OpenPogoPage("/games/poppithd_h5"); });
    OnCommand(ID_ABOUT, [this] { CAboutDlg(Instance(), services_.openPage).DoModal(Hwnd()); });
    OnCommand(ID_WEBSITE, [] { Forum(); });
    OnCommand(ID_INSTRUCTIONS, [] { HelpFile(); });
    OnCommand(ID_SUBMIT_BUG_REPORT, [this] { SubmitBugReport(); });

    OnCommand(ID_REFER_A_FRIEND, [] { ReferAZamfor(); });
    OnCommand(ID_ROOM_TEENS, [this] { OpenPogoPage("/games/poppit?tab=teens"); });
    OnCommand(ID_ROOM_20S, [this] { OpenPogoPage("/games/poppit?tab=20s"); });
    OnCommand(ID_ROOM_30S, [this] { OpenPogoPage("/games/poppit?tab=30s"); });
    OnCommand(ID_ROOM_40S, [this] { OpenPogoPage("/games/poppit?tab=40s"); });
    OnCommand(ID_ROOM_50, [this] { OpenPogoPage("/games/poppit?tab=50"); });
    OnCommand(ID_NOTHING_1, [] {});
    OnCommand(ID_NOTHING_2, [] {});
    OnCommand(ID_FACEBOOK_BOOKMARK, [this] {
        services_.openPage((std::string(kFacebookAppsHost) + "/pogogames/bookmark?count=0").c_str());
    });
}

std::string CMorvaneDlg::ExePath() { return desktop_.GetModuleFileNameW(); }

std::string CMorvaneDlg::AppDataFolder() { return desktop_.SHGetFolderPathW(kCsidlAppData); }

SettingsLocation CMorvaneDlg::SettingsFile() { return SettingsLocation(ExePath(), AppDataFolder()); }

std::string CMorvaneDlg::UserLookFolder() {
    const std::string user = SettingsFile().UserFolder();
    return user.empty() ? std::string() : PathInFolder(user, kLookFolderName);
}

std::string CMorvaneDlg::BesideLookFolder() { return PathBesideModule(ExePath(), kLookFolderName); }

bool CMorvaneDlg::OnInitDialog() {
    // 1. The skin, the panes and the buttons' faces.
    CSkinDialog::OnInitDialog();
    // 2. The window icon, big and small.
    ::SendMessageA(Hwnd(), WM_SETICON, ICON_BIG, LPARAM(icon_));
    ::SendMessageA(Hwnd(), WM_SETICON, ICON_SMALL, LPARAM(icon_));
    // 3. The board display takes over its static control.
    display_.Attach(Item(IDC_BOARD_DISPLAY));
    // 4. The options dialog's two small button icons.
    const auto smallIcon = [this](uint16_t id) {
        return OwnedIcon(static_cast<HICON>(::LoadImageA(Instance(), MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0)));
    };
    browseIcon_ = smallIcon(IDI_BROWSE_SOUND);
    testSoundIcon_ = smallIcon(IDI_TEST_SOUND);
    // 5. Nothing has been read yet.
    process_.reader.lastSnapshot = SnapshotTemplate();
    // 6. The random playouts differ from run to run.
    std::srand(unsigned(std::time(nullptr)));
    // 7. The settings file: the user's copy when there is one, else the one
    // beside the executable. Files out of reach are told once the window shows.
    const SettingsLocation settingsFile = SettingsFile();
    LoadSettings(process_.settings, settingsFile);
    startupWarning_ = StartupWarning(ExePath(), settingsFile);
    // 7a. The game's look: the player's own, beside the settings they use,
    // else the one beside the program; what either leaves out stays built in.
    LookLoad look = LoadLookFrom(UserLookFolder(), BesideLookFolder());
    for (const std::string& refused : look.refused)
        startupWarning_ += (startupWarning_.empty() ? "" : "\n\n") + refused;
    process_.imaging.SetLook(std::make_shared<const Look>(std::move(look.look)));
    if (!startupWarning_.empty()) ::PostMessageA(Hwnd(), kStartupWarningMessage, 0, 0);
    // 8. Topmost or not; size and place stay.
    if (process_.settings.AlwaysOnTop) ::SetForegroundWindow(Hwnd());
    ::SetWindowPos(Hwnd(), process_.settings.AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // 9. The start-up sound.
    PlayStartupSound(process_.settings, ExePath(), services_.playSound);
    // 10. The statistics start at nought.
    SetPaneText(kGamesPane, "Games: 0", true);
    SetPaneText(kPerfectPane, "Perfect: 0", true);
    // 11. The window is known now: the reader leaves it alone, the
    // controller's timers belong to it.
    const WindowId self = reinterpret_cast<WindowId>(Hwnd());
    game_.emplace(GameScreen::Parts{desktop_, process_.imaging, process_.snapshot, process_.reader,
                                    process_.settings, process_.flags, link_},
                  self);
    controller_.emplace(PlayController::Parts{desktop_, process_, *game_, link_, *this, display_, self,
                                              reinterpret_cast<WindowId>(Item(kAutoPlayButton))});
    tray_.emplace(Instance(), Hwnd(), icon_, process_.settings);
    // 12. The buttons in the skin's slots.
    PlaceButtons();
    // 13. At another density the whole window is scaled to it.
    AdaptToDisplayDensity();
    // 14. Monitoring starts. A remote client that connects or goes changes
    // whether our window may be kept out of captures. (Wine's registration is
    // a stub: it never sends the message.)
    ::WTSRegisterSessionNotification(Hwnd(), NOTIFY_FOR_THIS_SESSION);
    controller_->Start();
    return true;
}

void CMorvaneDlg::PlaceButtons() {
    for (const ControlPlace& b : kButtonPlaces)
        ::SetWindowPos(Item(b.id), nullptr, b.rect.left, b.rect.top, b.rect.Width(), b.rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMorvaneDlg::AdaptToDisplayDensity() {
    // The layout is the window's own: Windows 10 (1703 on) must not also
    // scale the template's font and controls when the window changes monitor.
    static const auto dialogDpiChange =
        User32Function<SetDialogDpiChangeBehaviorFunction>("SetDialogDpiChangeBehavior");
    if (dialogDpiChange) dialogDpiChange(Hwnd(), kDialogDpiChangeDisableAll, kDialogDpiChangeDisableAll);
    // At 96 DPI the dialog manager has already put the frame around the
    // template's client, the skin's size, and the display where it belongs.
    const int dpi = DensityOf(Hwnd()).y;
    if (dpi == kBaseDpi) return;
    ApplyLayout(MainWindowAt(dpi), nullptr);
}

SIZE CMorvaneDlg::OuterSize(const WindowLayout& layout) const {
    static const auto adjustForDpi = User32Function<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    const RECT client{0, 0, layout.clientWidth, layout.clientHeight - (expanded ? 0 : layout.collapseHeight)};
    const DWORD style = DWORD(::GetWindowLongPtrA(Hwnd(), GWL_STYLE));
    const DWORD exStyle = DWORD(::GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE));
    const BOOL menu = ::GetMenu(Hwnd()) != nullptr;
    // The frame of that density: caption, menu bar and borders grow with it,
    // and more so on Windows 10 than in the classic thin frame.
    RECT r = client;
    if (!adjustForDpi || !adjustForDpi(&r, style, menu, exStyle, UINT(layout.dpi))) {
        r = client;
        ::AdjustWindowRectEx(&r, style, menu, exStyle);
    }
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void CMorvaneDlg::ApplyLayout(const WindowLayout& layout, const POINT* topLeft) {
    ScaleTo(layout.dpi);
    display_.ScaleTo(layout.dpi);
    const ClientRect& d = layout.display;
    ::SetWindowPos(Item(IDC_BOARD_DISPLAY), nullptr, d.left, d.top, d.Width(), d.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    const int32_t folded = expanded ? 0 : layout.collapseHeight;
    for (const ControlPlace& b : layout.buttons)
        ::SetWindowPos(Item(b.id), nullptr, b.rect.left, b.rect.top - folded, b.rect.Width(), b.rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    const SIZE outer = OuterSize(layout);
    ::SetWindowPos(Hwnd(), nullptr, topLeft ? topLeft->x : 0, topLeft ? topLeft->y : 0, outer.cx, outer.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | (topLeft ? 0 : SWP_NOMOVE));
    // Where the frame drawn is not the one AdjustWindowRectEx counted, the
    // window takes up the difference, so the client is the layout's exactly.
    // Wine draws the frame of the density its process started at whatever
    // the window's DPI is now.
    RECT client{};
    if (::IsIconic(Hwnd()) || !::GetClientRect(Hwnd(), &client)) return;
    const int offX = int(layout.clientWidth - client.right);
    const int offY = int(layout.clientHeight - folded - client.bottom);
    if (offX != 0 || offY != 0)
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, outer.cx + offX, outer.cy + offY,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMorvaneDlg::CollapseExpand() {
    RECT window{};
    if (!::GetWindowRect(Hwnd(), &window)) return;
    const CollapseStep step = zamfor::CollapseExpand(expanded != 0, process_.flags.autoPlayOn, collapseHeight);
    for (const uint16_t id : {kAutoPlayButton, kShowHintButton, kPlayHintButton, kCollapseButton}) {
        const RECT r = ChildRect(Hwnd(), Item(id));
        ::SetWindowPos(Item(id), nullptr, r.left, r.top + step.dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::ShowWindow(Item(IDC_BOARD_DISPLAY), step.showDisplay ? SW_SHOW : SW_HIDE);
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, window.right - window.left, window.bottom - window.top + step.dy,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetItemText(kCollapseButton, step.buttonText);
    ::EnableWindow(Item(kShowHintButton), step.showHintEnabled);
    expanded = step.expanded ? 1 : 0;
    SetExpandedLook(step.expanded);
}

void CMorvaneDlg::OpenPogoPage(const char* pathAndQuery) {
    services_.openPage((std::string(kPogoHost) + pathAndQuery).c_str());
}

void CMorvaneDlg::OpenProgramOptions() {
    OptionsContext context{process_.settings, ExePath(), engine_.State().optionsChanged, testSoundIcon_.get(),
                           browseIcon_.get(), services_.playSound, {}, AppDataFolder(), services_.tellUser};
    OpenOptions(Instance(), Hwnd(), context);
}

void CMorvaneDlg::LearnLook() {
    if (!controller_ || !game_) return;
    if (learnLook_ && ::IsWindow(learnLook_->Hwnd())) {
        ::SetWindowPos(learnLook_->Hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        return;
    }
    EndLearning();
    learner_ = std::make_unique<LookLearner>(process_.imaging.LookInUse());
    LearnLookContext context{*learner_,
                             [this](std::shared_ptr<const Look> look) {
                                 if (game_) game_->UseLook(std::move(look));
                             },
                             UserLookFolder(),
                             BesideLookFolder(),
                             services_.tellUser,
                             services_.askUser,
                             {}};
    // Called from the dialog's own WM_DESTROY: learning and the hook end at
    // once, the objects once the dialog's messages are over.
    context.closed = [this] {
        if (controller_) controller_->StopLearning();
        clickHook_.reset();
        ::PostMessageA(Hwnd(), kLearnLookClosedMessage, 0, 0);
    };
    learnLook_ = OpenLearnLook(Instance(), Hwnd(), std::move(context));
    if (!learnLook_) {
        learner_.reset();
        return;
    }
    clickHook_ = std::make_unique<PlayerClickHook>(Hwnd(), kPlayerClickMessage);
    controller_->StartLearning(*learner_);
}

void CMorvaneDlg::EndLearning() {
    if (controller_) controller_->StopLearning();
    clickHook_.reset();
    // The dialog's window goes with its object; its closed is not called then.
    learnLook_.reset();
    learner_.reset();
}

void CMorvaneDlg::SubmitBugReport() {
    const BoardSnapshot& s = process_.snapshot;
    if (game_ && s.screenState != NoScreen) {
        const Point origin = game_->AreaOrigin();
        char text[64];
        std::snprintf(text, sizeof text, "Screen: %d:%d,%d", int(s.screenState), int(origin.x), int(origin.y));
        SetPaneText(kReportPane, text, true);
    }
    BugReportContext context;
    context.programVersion = kProgramVersion;
    context.holdings = DescribeHoldings(CurrentProcessHoldings());
    context.screenState = s.screenState;
    context.anchor = s.anchor;
    context.snapshot = process_.reader.lastSnapshot;
    context.settingsText = ReadFileText(SettingsFile().ToRead().Path());
    context.boardPicture = &process_.reader.boardPicture.Image();
    for (int pane = 0; pane < kPaneCount; ++pane) context.panes.push_back(PaneText(pane));
    services_.bugReport(kBugReportTopic, game_ ? AsHwnd(game_->GameWindow()) : nullptr, context);
    SetPaneText(kReportPane, " ", true);
}

void CMorvaneDlg::OnTimer(UINT_PTR id) {
    if (controller_) controller_->OnTimer(id);
}

void CMorvaneDlg::OnOK() {
    // A greyed default button takes no Enter.
    if (controller_ && ::IsWindowEnabled(Item(kShowHintButton))) controller_->ShowHintCommand();
}

void CMorvaneDlg::PaintMinimised() {
    const PaintDC paint(Hwnd());
    if (!paint) return;
    ::SendMessageA(Hwnd(), WM_ICONERASEBKGND, WPARAM(paint.get()), 0);
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    const int x = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    ::DrawIcon(paint.get(), x, y, icon_);
}

LRESULT CMorvaneDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    if (tray_) {
        const LRESULT result = tray_->Handle(message, wParam, lParam, handled);
        if (handled) return result;
    }
    switch (message) {
    case WM_PAINT:
        if (!::IsIconic(Hwnd())) break;
        PaintMinimised();
        handled = true;
        return 0;
    case WM_QUERYDRAGICON:
        handled = true;
        return LRESULT(icon_);
    case kWmGetDpiScaledSize: {
        // Windows 10 (1703 on) asks a per-monitor-v2 window, before it moves
        // to a monitor of another scale, what size it wants there (wParam: the
        // new DPI), and builds WM_DPICHANGED's suggested rectangle from the
        // answer. The client scales exactly; the frame is the new density's
        // own, which need not be the old one scaled.
        handled = true;
        *reinterpret_cast<SIZE*>(lParam) = OuterSize(MainWindowAt(int(LOWORD(wParam))));
        return TRUE;
    }
    case kWmDpiChanged: {
        // Windows documents that a per-monitor-aware window takes the
        // rectangle that WM_DPICHANGED suggests (lParam): Windows places it
        // so that the window stays on the new monitor under the cursor, where
        // a window that placed itself otherwise could fall back across the
        // monitors' edge and flip between the two scales. Its size is the old
        // one scaled linearly unless the window answered WM_GETDPISCALEDSIZE,
        // as this one does; so the window takes the suggested top-left and
        // derives its size for the new density (wParam: LOWORD the
        // horizontal DPI, HIWORD the vertical) from the layout and the frame.
        // On per-monitor v2 that is exactly the suggested rectangle; where
        // nothing asked first (per-monitor v1 on Windows 8.1 and early 10,
        // or a message sent by hand) the client is still exactly the layout's.
        // Wine 8.0 makes every process per-monitor aware (the v1 context)
        // whatever its manifest says, but has one density for all monitors,
        // the registry's LogPixels, which GetDpiForWindow gives: it never
        // sends this message nor WM_GETDPISCALEDSIZE, and lacks
        // SetDialogDpiChangeBehavior. The tests send both messages by hand.
        handled = true;
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT topLeft{suggested->left, suggested->top};
        ApplyLayout(MainWindowAt(int(HIWORD(wParam))), &topLeft);
        return 0;
    }
    case kStartupWarningMessage:
        handled = true;
        services_.tellUser(Hwnd(), startupWarning_);
        return 0;
    case kPlayerClickMessage: {
        handled = true;
        const POINT p = PlayerClickHook::PointOf(wParam, lParam);
        if (controller_ && clickHook_) controller_->OnPlayerClick(Point{p.x, p.y});
        return 0;
    }
    case kLearnLookClosedMessage:
        handled = true;
        // A dialog opened again since has its own learner.
        if (learnLook_ && !::IsWindow(learnLook_->Hwnd())) EndLearning();
        return 0;
    case WM_WTSSESSION_CHANGE:
        handled = true;
        if (controller_) controller_->OnSessionChange();
        return 0;
    case WM_DESTROY:
        // The program ends: no hook outlives the window it posts to.
        EndLearning();
        ::WTSUnRegisterSessionNotification(Hwnd());
        break;
    default:
        break;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam, handled);
}

}  // namespace zamfor
