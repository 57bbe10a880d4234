#include "app/win32/MorvaneDlg.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "app/win32/StartupSound.h"
#include "platform/Files.h"
#include "platform/ModulePath.h"
#include "settings/SettingsLocation.h"
#include "support/win32/ProcessHoldings.h"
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
    MapCommands();
}

CMorvaneDlg::~CMorvaneDlg() = default;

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
    // 13. A denser display gets a larger board display and window.
    AdaptToDisplayDensity();
    // 14. Monitoring starts.
    controller_->Start();
    return true;
}

void CMorvaneDlg::PlaceButtons() {
    for (const ControlPlace& b : kButtonPlaces)
        ::SetWindowPos(Item(b.id), nullptr, b.rect.left, b.rect.top, b.rect.Width(), b.rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMorvaneDlg::AdaptToDisplayDensity() {
    const WindowDC screen(nullptr);
    if (!screen) return;
    const auto layout =
        AdaptToDensity(::GetDeviceCaps(screen.get(), LOGPIXELSX), ::GetDeviceCaps(screen.get(), LOGPIXELSY));
    if (!layout) return;
    const ClientRect& d = layout->display;
    ::SetWindowPos(Item(IDC_BOARD_DISPLAY), nullptr, d.left, d.top, d.Width(), d.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, layout->windowWidth, layout->windowHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMorvaneDlg::CollapseExpand() {
    RECT window{};
    if (!::GetWindowRect(Hwnd(), &window)) return;
    const CollapseStep step = zamfor::CollapseExpand(expanded != 0, process_.flags.autoPlayOn);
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
    context.boardPicture = &process_.reader.boardPicture;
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
    case kStartupWarningMessage:
        handled = true;
        services_.tellUser(Hwnd(), startupWarning_);
        return 0;
    default:
        break;
    }
    return CSkinDialog::OnMessage(message, wParam, lParam, handled);
}

}  // namespace zamfor
