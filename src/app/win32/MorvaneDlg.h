// The main window: the skinned dialog that owns the solver, the game reader
// and the board display, and hosts the play controller on its timers and
// buttons. Besides the play buttons it carries Collapse/Expand and the menu
// bar's commands.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controller/EngineLink.h"
#include "controller/PlayController.h"
#include "controller/ProcessState.h"
#include "app/win32/TrayIcon.h"
#include "platform/Desktop.h"
#include "screen/GameScreen.h"
#include "settings/SettingsLocation.h"
#include "solver/Engine.h"
#include "support/Support.h"
#include "ui/win32/LearnLookDlg.h"
#include "ui/win32/PlayerClickHook.h"
#include "ui/win32/SkinDialog.h"
#include "ui/win32/ZamforDisplay.h"

namespace zamfor {

// Where the window reaches beyond itself: the browser, the support module,
// the speaker and the message box. Empty members take the real ones; tests
// put recorders here. Paths and texts are UTF-8.
struct MainWindowServices {
    std::function<void(const char* address)> openPage;
    std::function<void(const char* topic, HWND gameWindow, const BugReportContext&)> bugReport;
    std::function<void(const std::string& path)> playSound;
    std::function<void(HWND owner, const std::string& text)> tellUser;
    std::function<bool(HWND owner, const std::string& question)> askUser;
};

// Posted at start-up when the user must hear what the program cannot reach,
// so that the message comes over the window rather than before it.
inline constexpr UINT kStartupWarningMessage = WM_APP + 0x31;
// The player pressed the left button while the look is learnt (a
// PlayerClickHook's message: the point on the screen).
inline constexpr UINT kPlayerClickMessage = WM_APP + 0x32;
// The look's dialog has gone: what it used is released.
inline constexpr UINT kLearnLookClosedMessage = WM_APP + 0x33;

// The Pogo site's pages that the menus open.
inline constexpr char kPogoHost[] = "https://www.pogo.com";
inline constexpr char kFacebookAppsHost[] = "https://apps.facebook.com";

class CMorvaneDlg : public CSkinDialog {
public:
    // process and desktop outlive the window.
    CMorvaneDlg(HINSTANCE instance, ProcessState& process, Desktop& desktop, MainWindowServices services = {});
    ~CMorvaneDlg() override;

    // Before the window exists (and after it has gone) there is no game
    // reader and no controller.
    PlayController* Controller() { return controller_ ? &*controller_ : nullptr; }
    GameScreen* Game() { return game_ ? &*game_ : nullptr; }
    ZamforDisplay& Display() { return display_; }
    TrayIcon* Tray() { return tray_ ? &*tray_ : nullptr; }
    Engine& Solver() { return engine_; }
    HICON WindowIcon() const { return icon_; }

    // Control 1006: folds the board display away or brings it back.
    void CollapseExpand();
    // Command 32777: the support module's report with what the reader knows.
    void SubmitBugReport();
    // Command "Learn the game's look...": the dialog, the learner and the
    // mouse hook while the player plays by hand; the open dialog comes to
    // the front instead of a second one.
    void LearnLook();
    // Closes the dialog when open, removes the hook and ends learning.
    void EndLearning();
    CLearnLookDlg* LearnLookDialog() { return learnLook_.get(); }
    PlayerClickHook* ClickHook() { return clickHook_.get(); }

protected:
    bool OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    // Enter presses the default button, Show Hint.
    void OnOK() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    struct IconDeleter {
        void operator()(HICON icon) const { ::DestroyIcon(icon); }
    };
    using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

    void MapCommands();
    void AdaptToDisplayDensity();
    // The whole window at the layout's density: the skin, pictures and panes
    // scaled, the board display and the buttons where the layout puts them
    // (carried up while collapsed), and the window sized around the client
    // the layout asks for (less the folded board when collapsed), by the frame
    // the system draws at that density; at topLeft when given, else where it
    // stands.
    void ApplyLayout(const WindowLayout& layout, const POINT* topLeft);
    SIZE OuterSize(const WindowLayout& layout) const;
    void PlaceButtons();
    void OpenProgramOptions();
    void OpenPogoPage(const char* pathAndQuery);
    void PaintMinimised();
    std::string ExePath();
    std::string AppDataFolder();
    SettingsLocation SettingsFile();
    // Where a look is read from: the user's folder, then the one beside the program.
    std::string UserLookFolder();
    std::string BesideLookFolder();

    ProcessState& process_;
    Desktop& desktop_;
    MainWindowServices services_;
    Engine engine_;
    EngineLink link_;
    ZamforDisplay display_;
    HICON icon_;  // shared with the module, not ours to destroy
    OwnedIcon browseIcon_;
    OwnedIcon testSoundIcon_;
    // Made once the window's handle is known: the reader never takes this
    // window for the game, and the controller's timers are this window's.
    std::optional<GameScreen> game_;
    std::optional<PlayController> controller_;
    std::optional<TrayIcon> tray_;
    // While the look is learnt; released in reverse order.
    std::unique_ptr<LookLearner> learner_;
    std::unique_ptr<PlayerClickHook> clickHook_;
    std::unique_ptr<CLearnLookDlg> learnLook_;
    // Said once the window shows (kStartupWarningMessage); empty when nothing is amiss.
    std::string startupWarning_;
};

}  // namespace zamfor
