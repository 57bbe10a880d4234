// The play controller: the timer-driven loop that watches the game, shows
// hints and plays automatically. It runs on the user-interface thread only,
// driven by the main window's timers and three of its buttons; the window
// forwards WM_TIMER and WM_COMMAND to OnTimer and OnCommand.
//
// Long steps wait with SleepPumping, which dispatches timers and commands in
// the middle of a step: every one-shot timer kills itself on entry, and every
// step re-checks the flags instead of assuming them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "controller/ControllerViews.h"
#include "controller/ProcessState.h"
#include "platform/Desktop.h"
#include "lookcapture/LookLearner.h"
#include "screen/GameScreen.h"

namespace zamfor {

// "%H:%M:%S" of a span of seconds, read as a time of day (so 25 hours show
// as 01:00:00).
std::string FormatElapsed(int64_t seconds);

class PlayController {
public:
    struct Parts {
        Desktop& desktop;
        ProcessState& process;  // settings, flags, snapshot, reader
        GameScreen& game;
        MoveSolver& solver;
        StatusPanes& panes;
        BoardDisplay& display;
        WindowId window;          // the main window, owner of the timers
        WindowId autoPlayButton;  // control 1003: holding the button on it is no reason to stop
    };

    explicit PlayController(const Parts& parts) : p_(parts) {}
    PlayController(const PlayController&) = delete;
    PlayController& operator=(const PlayController&) = delete;

    // The end of the main window's initialisation: the statistics panes,
    // the monitoring timer and the elapsed-time delay.
    void Start();

    // WM_TIMER for the controller's timers; other ids are ignored.
    void OnTimer(uintptr_t id);
    // WM_COMMAND for AutoPlay, Show Hint and Play Hint; false for other ids.
    bool OnCommand(uint16_t id);
    // WM_WTSSESSION_CHANGE: the session was connected to or from a remote
    // client, locked or unlocked.
    void OnSessionChange();

    void ToggleAutoPlay();
    void ShowHintCommand();
    void PlayHintCommand();

    // Learning the game's look: while a learner is given, automatic play,
    // hints and keeping the game in front stay off, and Zamfor only looks at
    // the game's window, handing every look to the learner. Zamfor clicks
    // nothing, sends no key and moves no window meanwhile.
    void StartLearning(LookLearner& learner);
    void StopLearning();
    bool Learning() const { return learner_ != nullptr; }
    // A press of the left button at a point of the screen, as a low-level
    // mouse hook sees it: handed on when it falls on the game's window.
    void OnPlayerClick(Point screen);

    // For the window's report and for tests.
    int32_t GamesPlayed() const { return gamesPlayed_; }
    int32_t PerfectGames() const { return perfectGames_; }
    bool ReadyForMove() const { return readyForMove_; }
    bool ElapsedShown() const { return elapsedShown_; }
    const std::string& LastSnapshot() const { return snapshot_; }

private:
    void MonitorTick();
    void MonitorStep();
    void LearnStep();
    bool BoardNotRecognised();
    // Moves Zamfor's window off the game, once for each game window.
    void StepAside();
    // What covers the game, for the status pane; null when nothing does.
    const char* CoverText();
    void AutoPlayTick();
    void AutoPlayStep();
    void HintWait();
    void MoveWait();
    void KeepInFrontTick();
    void ShowElapsed();
    void PlayTimeUp();
    void StartPlayTimeLimit();
    void UpdateStatistics(const std::string& snapshot);
    void HeldButtonWatch();
    bool BugReportOpen();
    // The balloons of the last read are the same as those of the look
    // before it, and not those the last move was played on: the game has
    // shown its answer to that move and stopped moving.
    bool BoardSettled();
    // The last read differs from the one before it, in its balloons or in
    // what the cells show.
    bool BoardMoved();
    // GameScreen::PlayMoves; only moves that went out count as played.
    void Play(const std::vector<int32_t>& moves);
    void NoteMovePlayed(const std::vector<int32_t>& moves);
    // GameScreen::ReadBoard, noting when the screen or the board changes.
    std::string ReadBoard();
    // The moves, or none while a game button clicked moments ago on this
    // same screen loads the next.
    std::vector<int32_t> UnlessStillLoading(const std::vector<int32_t>& moves);
    bool SearchBusy() const { return p_.solver.SearchBusy(); }
    void SetTimer(uintptr_t id, uint32_t ms) { p_.desktop.SetTimer(p_.window, id, ms); }
    void KillTimer(uintptr_t id) { p_.desktop.KillTimer(p_.window, id); }
    void SetPane(int pane, const std::string& text) { p_.panes.SetPaneText(pane, text, true); }

    Parts p_;
    ControllerFlags& flags() { return p_.process.flags; }
    Settings& settings() { return p_.process.settings; }

    std::string snapshot_ = SnapshotTemplate();  // the last board read by a step
    uint32_t playHintStartTick_ = 0;
    bool readyForMove_ = true;
    bool elapsedShown_ = false;
    int64_t autoPlayStart_ = 0;
    uint32_t lastStillTick_ = 0;
    bool lastStillTickSet_ = false;
    Point anchorPoint_{0, 0};
    bool foregroundWaitArmed_ = false;
    bool gameBehind_ = false;  // the last attempt to bring the game to the front failed
    int32_t gamesPlayed_ = 0;
    int32_t perfectGames_ = 0;
    bool gameOverArmed_ = true;
    int32_t clickedButton_ = -1;  // the game button last clicked, while its screen loads
    uint32_t clickedButtonTick_ = 0;
    ScreenState clickedButtonScreen_ = NoScreen;
    Board lastLook_;   // the balloons of the last read
    std::vector<ColorRef> lastShades_;
    bool boardMoved_ = false;  // the last read differs from the one before it
    uint32_t sameBalloonsSince_ = 0;
    Board playedOn_;   // the balloons the last move was played on
    uint32_t playedTick_ = 0;
    bool settling_ = false;  // the board is looked at again soon, not a step later
    WindowId steppedAsideFor_ = 0;  // the game window Zamfor's window was moved off, or found clear of
    LookLearner* learner_ = nullptr;
    WindowId learnWindow_ = 0;  // the window the learner is shown
    uint32_t notRecognisedTick_ = 0;
    bool notRecognisedTickSet_ = false;
    bool notRecognised_ = false;  // the last look found a board no triangle of the look finds
};

}  // namespace zamfor
