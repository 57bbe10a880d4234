#include "controller/PlayController.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "imaging/Colour.h"
#include "input/Mouse.h"
#include "input/WindowUtil.h"
#include "lookcapture/LookLearner.h"
#include "platform/Geometry.h"
#include "solver/Board.h"

namespace zamfor {

namespace {

constexpr uint32_t kMonitorMs = 500;
// While learning, a screen the player stays on for a moment is seen.
constexpr uint32_t kLearnLookMs = 250;
constexpr uint32_t kNotRecognisedProbeMs = 4000;
constexpr char kNotRecognisedText[] = "Game not recognised: Options > Learn the game's look";
constexpr char kInputElsewhereText[] = "Waiting: a rights prompt or the lock screen is shown";
constexpr uint32_t kFirstStepMs = 500;
constexpr uint32_t kWaitPollMs = 20;
constexpr uint32_t kElapsedMs = 1000;
constexpr uint32_t kElapsedDelayMs = 60'000;
constexpr uint32_t kForegroundMs = 500;
constexpr uint32_t kGraceMs = 3000;
constexpr uint32_t kHeldButtonMs = 3000;
constexpr uint32_t kPlayHintGiveUpMs = 3000;
constexpr float kStillRadius = 15.0f;
constexpr int32_t kCursorLift = 25;
constexpr uint32_t kGameOverPauseMs = 500;
// A click (a button's or a move's) that the game has not answered in this
// long was lost on the way, and is played again.
constexpr uint32_t kLostClickMs = 2000;
// A board whose balloons read the same this long is played even while
// something on it keeps moving.
constexpr uint32_t kStillEnoughMs = 2000;
constexpr uint32_t kSettleMs = 100;  // a second look at a board that moved
// How far a cell's mean colour may stray on a still board (noise, dithering).
constexpr int32_t kStillShade = 12;
constexpr int32_t kLastClickCode = 173;  // codes 150..173 click a game button's rectangle
constexpr int kNeverStop = 6;
constexpr int32_t kAsideGap = 8;
// One move, and one more at the size a new monitor's scale gave the window.
constexpr int kAsidePlacings = 2;

// The top-left corner nearest to the window's own that puts it beside the
// rectangle (left, right, above or below it) and wholly in the work area.
std::optional<Point> PlaceBeside(const Rect& keepClear, const WindowRect& window, const WindowRect& work) {
    const int32_t w = window.Width(), h = window.Height();
    auto clamp = [](int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; };
    const int32_t x = clamp(window.left, work.left, work.right - w), y = clamp(window.top, work.top, work.bottom - h);
    const Point sides[] = {{keepClear.left - kAsideGap - w, y}, {keepClear.right + 1 + kAsideGap, y},
                           {x, keepClear.top - kAsideGap - h}, {x, keepClear.bottom + 1 + kAsideGap}};
    std::optional<Point> best;
    int64_t bestDistance = 0;
    for (const Point& p : sides) {
        if (p.x < work.left || p.y < work.top || p.x + w > work.right || p.y + h > work.bottom) continue;
        const int64_t dx = p.x - window.left, dy = p.y - window.top;
        if (!best || dx * dx + dy * dy < bestDistance) best = p, bestDistance = dx * dx + dy * dy;
    }
    return best;
}

}  // namespace

std::string FormatElapsed(int64_t seconds) {
    const int64_t ofDay = ((seconds % 86400) + 86400) % 86400;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(ofDay / 3600), int(ofDay / 60 % 60), int(ofDay % 60));
    return text;
}

void PlayController::Start() {
    readyForMove_ = true;
    elapsedShown_ = false;
    SetPane(kGamesPane, "Games: 0");
    SetPane(kPerfectPane, "Perfect: 0");
    // Then Zamfor's window may overlap the game while Zamfor reads it.
    p_.game.KeepOwnWindowOutOfCaptures();
    SetTimer(MonitorTimer, kMonitorMs);
    SetTimer(ElapsedDelayTimer, kElapsedDelayMs);
}

void PlayController::OnTimer(uintptr_t id) {
    switch (id) {
    case MonitorTimer: MonitorTick(); break;
    case AutoPlayTimer: AutoPlayTick(); break;
    case PlayTimeTimer: PlayTimeUp(); break;
    case ElapsedTimer: ShowElapsed(); break;
    case ElapsedDelayTimer:
        KillTimer(ElapsedDelayTimer);
        elapsedShown_ = true;
        break;
    case ForegroundTimer: KeepInFrontTick(); break;
    case HintWaitTimer: HintWait(); break;
    case MoveWaitTimer: MoveWait(); break;
    default: break;
    }
}

bool PlayController::OnCommand(uint16_t id) {
    switch (id) {
    case kAutoPlayButton: ToggleAutoPlay(); return true;
    case kShowHintButton: ShowHintCommand(); return true;
    case kPlayHintButton: PlayHintCommand(); return true;
    default: return false;
    }
}

void PlayController::OnSessionChange() { p_.game.KeepOwnWindowOutOfCaptures(); }

// --- Learning the game's look ----------------------------------------------------------

void PlayController::StartLearning(LookLearner& learner) {
    if (flags().autoPlayOn) ToggleAutoPlay();
    flags().playHintMode = false;
    readyForMove_ = true;
    for (uintptr_t id : {AutoPlayTimer, HintWaitTimer, MoveWaitTimer, ForegroundTimer}) KillTimer(id);
    learner_ = &learner;
    learnWindow_ = 0;
    SetPane(kStatusPane, "Learning the game's look...");
}

void PlayController::StopLearning() {
    learner_ = nullptr;
    learnWindow_ = 0;
}

void PlayController::OnPlayerClick(Point screen) {
    if (!learner_ || learnWindow_ == 0) return;
    WindowRect r;
    const WindowId under = p_.desktop.WindowFromPoint(screen);
    if (under == 0 || TopLevelWindow(p_.desktop, under) != learnWindow_ || !p_.desktop.GetWindowRect(learnWindow_, r)) return;
    learner_->OnClick(Point{screen.x - r.left, screen.y - r.top});
}

// Zamfor only looks: the window in front, as the screen shows it.
void PlayController::LearnStep() {
    GameWindowCache none;
    const WindowId game = FindGameWindow(p_.desktop, none, Point{0, 0}, p_.window);
    WindowRect r;
    PixelImage shot;
    if (game == 0 || !p_.desktop.GetWindowRect(game, r) || !p_.process.imaging.CaptureScreenRect(AsInclusive(r), shot)) {
        SetPane(kStatusPane, "Game Not Found");
        return;
    }
    learnWindow_ = game;
    learner_->OnScreen(shot);
    SetPane(kStatusPane, "Learning the game's look...");
}

// A board of balloons that no picture of the look finds: the game drawn
// in a look Zamfor does not know. Looked at every few seconds.
bool PlayController::BoardNotRecognised() {
    // Only once the reader has looked everywhere for a while: finding a board
    // in the whole window costs more than a look for the game does.
    const uint32_t now = p_.desktop.GetTickCount();
    if (!notRecognisedTickSet_) {
        notRecognisedTick_ = now;
        notRecognisedTickSet_ = true;
        notRecognised_ = false;
    }
    if (now - notRecognisedTick_ < kNotRecognisedProbeMs) return notRecognised_;
    notRecognisedTick_ = now;
    WindowRect r;
    PixelImage shot;
    notRecognised_ = p_.desktop.GetWindowRect(p_.game.GameWindow(), r) &&
                     p_.process.imaging.CaptureScreenRect(AsInclusive(r), shot) &&
                     ShowsUnknownBoard(shot, p_.process.imaging.LookInUse());
    return notRecognised_;
}

bool PlayController::BugReportOpen() {
    for (WindowId w : p_.desktop.EnumWindows())
        if (p_.desktop.GetClassNameA(w) == "libBRDlg" && p_.desktop.GetWindowTextA(w) == "Send Bug Report") return true;
    return false;
}

// --- Monitoring ---------------------------------------------------------------------

void PlayController::MonitorTick() {
    KillTimer(MonitorTimer);
    if (learner_) {
        LearnStep();
        SetTimer(MonitorTimer, kLearnLookMs);
        return;
    }
    if (!BugReportOpen()) {
        if (p_.game.IsAreaLocated() || p_.game.LocateGameArea()) {
            notRecognisedTickSet_ = false;
            StepAside();
            MonitorStep();
        } else if (!p_.game.HasGameWindow()) {
            SetPane(kStatusPane, "Game Not Found");
        } else if (!p_.game.IsAreaLocated()) {
            // The first board after the area is found again is searched afresh.
            p_.solver.ClearLastSolved();
            SetPane(kStatusPane, !p_.desktop.IsInputDesktopOurs()     ? kInputElsewhereText
                                 : p_.game.CaptureFailed()            ? "Cannot capture the screen"
                                 : BoardNotRecognised()               ? kNotRecognisedText
                                 : p_.process.reader.zoomResetPending ? "searching for game area"
                                                                      : "Searching for game area");
        }
    }
    SetTimer(MonitorTimer, kMonitorMs);
}

void PlayController::MonitorStep() {
    if (!flags().autoPlayOn) {
        snapshot_ = ReadBoard();
        UpdateStatistics(snapshot_);
        p_.display.SetBoard(snapshot_);
        if (settings().AlwaysHint) p_.display.SetSolution(p_.solver.Solve(snapshot_));
    }
    const char* cover = CoverText();
    const bool behind = gameBehind_ && flags().autoPlayOn && !p_.game.IsGameForeground();
    const bool above = flags().autoPlayOn && p_.game.GameRunsAboveUs();
    SetPane(kStatusPane, !p_.desktop.IsInputDesktopOurs() ? kInputElsewhereText
                         : cover                          ? cover
                         : above  ? "The game runs with raised rights: start Zamfor the same way"
                         : behind ? "Game is behind another window"
                         : SearchBusy() ? "Thinking..."
                         : flags().autoPlayOn ? "Playing..."
                                              : "Monitoring game...");
}

const char* PlayController::CoverText() {
    const WindowId over = p_.game.WindowOverGame();
    if (over == 0) return p_.game.BoardCovered() ? "Game is covered" : nullptr;
    return TopLevelWindow(p_.desktop, over) == p_.window ? "Zamfor covers the game" : "Game is covered";
}

void PlayController::StepAside() {
    Desktop& d = p_.desktop;
    const WindowId game = p_.game.GameWindow();
    // The area is in page pixels; the windows are in screen pixels.
    const Rect area = p_.game.ToScreenScale(p_.game.GameRect());
    if (steppedAsideFor_ == game || IsEmptyRect(area)) return;
    WindowRect gameRect, gameSeen, work;
    if (!d.GetWindowRect(game, gameRect) || !GetVisibleRect(d, game, gameSeen) || !d.GetMonitorInfoA(game, work)) return;
    WindowRect own, ownSeen;
    if (!d.GetWindowRect(p_.window, own) || !GetVisibleRect(d, p_.window, ownSeen)) return;
    // Once: a player who puts it back over the game is told, not overruled.
    steppedAsideFor_ = game;
    const Rect target = OffsetRectXY(area, gameRect.left, gameRect.top);
    // Moved onto a monitor of another scale, the window is resized from its
    // corner (WM_DPICHANGED) and may reach over the game again: then it is
    // placed again at the size it has there, where the scale stays.
    for (int placing = 0; placing < kAsidePlacings && RectsOverlap(target, CoveredPixels(ownSeen)); ++placing) {
        // Beside the whole browser where there is room, else at least beside
        // what is read and clicked; gaps and the work area go by what shows
        // of the windows, without their invisible resize borders.
        std::optional<Point> to = PlaceBeside(CoveredPixels(gameSeen), ownSeen, work);
        if (!to) to = PlaceBeside(target, ownSeen, work);
        if (!to) return;
        const int32_t x = to->x - (ownSeen.left - own.left), y = to->y - (ownSeen.top - own.top);
        if (!d.SetWindowPos(p_.window, kHwndTop, x, y, 0, 0, kSwpNoSize | kSwpNoZOrder | kSwpNoActivate)) return;
        if (!d.GetWindowRect(p_.window, own) || !GetVisibleRect(d, p_.window, ownSeen)) return;
    }
}

// --- Commands -----------------------------------------------------------------------

void PlayController::ShowHintCommand() {
    if (learner_ || !p_.game.IsAreaLocated() || flags().autoPlayOn || !readyForMove_) return;
    snapshot_ = ReadBoard();
    p_.display.SetBoard(snapshot_);
    UpdateStatistics(snapshot_);
    const std::vector<int32_t> moves = p_.solver.Solve(snapshot_);
    if (SearchBusy()) {
        SetTimer(HintWaitTimer, kWaitPollMs);
    } else {
        p_.display.SetSolution(moves);
    }
}

void PlayController::HintWait() {
    if (SearchBusy()) return;  // polled again in 20 ms
    KillTimer(HintWaitTimer);
    snapshot_ = ReadBoard();
    const Point hint = p_.solver.HintPoint();
    if (hint.x > -1 && hint.y > -1) {
        p_.display.SetBoard(snapshot_);
        p_.display.SetSolution({kHintMoveCode});
    }
}

void PlayController::PlayHintCommand() {
    if (learner_ || !p_.game.IsAreaLocated() || flags().autoPlayOn || !readyForMove_) return;
    playHintStartTick_ = p_.desktop.GetTickCount();
    flags().playHintMode = true;
    ToggleAutoPlay();
    // Refused (the game was lost meanwhile): the next AutoPlay is no Play Hint.
    if (!flags().autoPlayOn) flags().playHintMode = false;
}

void PlayController::ToggleAutoPlay() {
    if (learner_ && !flags().autoPlayOn) return;
    // 1. No game area, no automatic play. The page may have moved since the
    // last look (a bar slid in above it): the whole window is searched first.
    if (!flags().autoPlayOn) {
        bool located = false;
        for (int32_t call = 0; call < GameScreen::kSearchCalls && !located; ++call) located = p_.game.LocateGameArea();
        if (!located) return;
    }
    // 2, 3. Switch; lift the cursor off the button that was pressed.
    const bool on = flags().autoPlayOn = !flags().autoPlayOn;
    if (on && !flags().playHintMode) {
        Point c;
        if (p_.desktop.GetCursorPos(c)) p_.desktop.SetCursorPos(c.x, c.y - kCursorLift);
    }
    if (!on) flags().playHintMode = false;
    // 4. The first step comes half a second later.
    if (on) SetTimer(AutoPlayTimer, kFirstStepMs); else KillTimer(AutoPlayTimer);
    // 5. The play-time limit.
    if (on) StartPlayTimeLimit(); else KillTimer(PlayTimeTimer);
    // 6, 7. The elapsed time.
    if (on) autoPlayStart_ = p_.desktop.GetLocalTime(); else KillTimer(ElapsedTimer);
    if (on) SetTimer(ElapsedTimer, kElapsedMs); else KillTimer(ElapsedTimer);
    // 8. A play-time limit needs Play Again until it runs out.
    if (settings().PlayTime < kNeverStop) settings().AlwaysPlayAgain = true;
    // 9, 10. Keep the game in front.
    gameBehind_ = on && !p_.game.IsGameForeground() && !p_.game.BringGameToFront();
    if (on) SetTimer(ForegroundTimer, kForegroundMs); else KillTimer(ForegroundTimer);
    // 11.
    p_.panes.SetAutoPlayLook(on);
}

void PlayController::StartPlayTimeLimit() {
    static constexpr uint32_t kHours[] = {1, 2, 4, 8, 16, 24};
    const int choice = settings().PlayTime;
    if (choice >= 0 && choice < kNeverStop) {
        SetTimer(PlayTimeTimer, kHours[choice] * 3'600'000u);
    } else if (choice == kNeverStop) {
        KillTimer(PlayTimeTimer);
    }
}

void PlayController::PlayTimeUp() {
    // The game in play is finished; its game-over screen then stops the play.
    KillTimer(PlayTimeTimer);
    settings().AlwaysPlayAgain = false;
}

// --- Automatic play -------------------------------------------------------------------

void PlayController::AutoPlayTick() {
    KillTimer(AutoPlayTimer);
    // Paused while the bug report is open: the game kept in front would
    // cover its dialogs, and a click meant for them would reach the board.
    settling_ = false;
    if (readyForMove_ && !BugReportOpen()) AutoPlayStep();
    // Only to stop: play switched off during the step stays off.
    if (flags().autoPlayOn && !p_.game.HasGameWindow()) ToggleAutoPlay();
    HeldButtonWatch();
    if (flags().autoPlayOn) SetTimer(AutoPlayTimer, settling_ ? kSettleMs : StepInterval(settings()));
}

void PlayController::HeldButtonWatch() {
    const uint32_t now = p_.desktop.GetTickCount();
    if (!lastStillTickSet_) {
        lastStillTick_ = now;
        lastStillTickSet_ = true;
    }
    if (!IsMouseButtonDown(p_.desktop, false) || !flags().autoPlayOn) {
        lastStillTick_ = now;
        return;
    }
    Point c{0, 0};
    p_.desktop.GetCursorPos(c);
    if (PointDistance(anchorPoint_.x, anchorPoint_.y, c.x, c.y) > kStillRadius) {
        anchorPoint_ = c;
        lastStillTick_ = now;
    }
    if (uint32_t(now - lastStillTick_) >= kHeldButtonMs) {
        p_.desktop.GetCursorPos(c);
        if (p_.desktop.WindowFromPoint(c) != p_.autoPlayButton) ToggleAutoPlay();
    }
}

void PlayController::AutoPlayStep() {
    // Paused while a window lies over the game: a click there would reach it.
    if (p_.game.WindowOverGame() != 0) return;
    // 1. Read and show.
    snapshot_ = ReadBoard();
    UpdateStatistics(snapshot_);
    p_.display.SetBoard(snapshot_);
    // Something over the board that no window check saw: nothing to solve.
    if (p_.game.BoardCovered()) return;
    // 2. Game over and no more games wanted.
    if (!settings().AlwaysPlayAgain && IsMarked(snapshot_, PlayAgainButton)) {
        ToggleAutoPlay();
        return;
    }
    // 3, 4. Solve a board that has settled; a search answers on the move-wait timer.
    std::vector<int32_t> moves;
    if (BoardSettled()) {
        readyForMove_ = false;
        moves = p_.solver.Solve(snapshot_);
        if (SearchBusy()) {
            SetTimer(MoveWaitTimer, kWaitPollMs);
            return;
        }
        // 5. Play it; a Play Hint ends with its move, or gives up after 3 s.
        const std::vector<int32_t> play = UnlessStillLoading(moves);
        Play(play);
        readyForMove_ = true;
    }
    if (flags().playHintMode &&
        (!moves.empty() || uint32_t(p_.desktop.GetTickCount() - playHintStartTick_) >= kPlayHintGiveUpMs))
        ToggleAutoPlay();
}

bool PlayController::BoardMoved() {
    const Board& balloons = p_.process.snapshot.balloons;
    const std::vector<ColorRef>& shades = p_.process.reader.lastGrid.shades;
    const uint32_t now = p_.desktop.GetTickCount();
    const bool otherBalloons = BoardsDiffer(balloons, lastLook_);
    if (otherBalloons) sameBalloonsSince_ = now;
    bool moved = otherBalloons || shades.size() != lastShades_.size();
    for (size_t k = 0; !moved && k < shades.size(); ++k)
        moved = !ColourMatches(shades[k], lastShades_[k], kStillShade);
    lastLook_ = balloons;
    lastShades_ = shades;
    // A page that never stops moving (a glow over idle balloons) is played
    // once its balloons have read the same for a while.
    return moved && uint32_t(now - sameBalloonsSince_) < kStillEnoughMs;
}

bool PlayController::BoardSettled() {
    const bool balloons = !lastLook_.empty();
    // Balloons that still rise move under the cells' sample squares.
    settling_ = balloons && boardMoved_;
    // A busy browser takes a click late and shows the board it went to
    // meanwhile; played again, the move would reach whatever rose into its
    // place. A click lost on the way is played again after a while.
    if (balloons && !boardMoved_ && !BoardsDiffer(lastLook_, playedOn_) &&
        uint32_t(p_.desktop.GetTickCount() - playedTick_) < kLostClickMs)
        settling_ = true;
    return !settling_;
}

void PlayController::Play(const std::vector<int32_t>& moves) {
    if (p_.game.PlayMoves(moves)) {
        NoteMovePlayed(moves);
        return;
    }
    // Not sent whole (a rights prompt or the lock screen took the input, a
    // window lay over its point): the next step plays it, with no wait for
    // an answer from the game.
    clickedButton_ = -1;
}

void PlayController::NoteMovePlayed(const std::vector<int32_t>& moves) {
    if (std::find(moves.begin(), moves.end(), kHintMoveCode) == moves.end()) return;
    playedOn_ = lastLook_;
    playedTick_ = p_.desktop.GetTickCount();
}

std::string PlayController::ReadBoard() {
    std::string snapshot = p_.game.ReadBoard();
    boardMoved_ = BoardMoved();
    if (clickedButton_ >= 0 && p_.process.snapshot.screenState != clickedButtonScreen_) clickedButton_ = -1;
    return snapshot;
}

std::vector<int32_t> PlayController::UnlessStillLoading(const std::vector<int32_t>& moves) {
    // A button shows pushed in until the game has loaded the screen it leads
    // to, which at the fastest steps takes longer than a step; clicked again,
    // it reaches nothing, and a powerup dragged meanwhile lands on the next
    // screen. A click that was lost is tried again after a while.
    const uint32_t now = p_.desktop.GetTickCount();
    if (clickedButton_ >= 0 && uint32_t(now - clickedButtonTick_) >= kLostClickMs) clickedButton_ = -1;
    if (clickedButton_ >= 0) return {};
    std::vector<int32_t> play;
    for (int32_t code : moves) {
        const bool button = code >= kFirstButtonCode && code <= kLastClickCode;
        if (button) {
            clickedButton_ = code;
            clickedButtonTick_ = now;
            clickedButtonScreen_ = p_.process.snapshot.screenState;
        }
        play.push_back(code);
    }
    return play;
}

void PlayController::MoveWait() {
    if (SearchBusy()) return;  // polled again in 20 ms
    KillTimer(MoveWaitTimer);
    snapshot_ = ReadBoard();
    const Point hint = p_.solver.HintPoint();
    if (hint.x > -1 && hint.y > -1) {
        // Balloons that moved while the search ran make its answer stale: the
        // next step solves the board they settle to.
        if (flags().autoPlayOn && !BugReportOpen() && p_.game.WindowOverGame() == 0 && !p_.game.BoardCovered() &&
            !boardMoved_) {
            Play({kHintMoveCode});
        }
        if (flags().playHintMode) ToggleAutoPlay();
    }
    readyForMove_ = true;
    if (flags().autoPlayOn) SetTimer(AutoPlayTimer, StepInterval(settings()));
}

void PlayController::KeepInFrontTick() {
    KillTimer(ForegroundTimer);
    if (p_.game.IsGameForeground() || IsMouseButtonDown(p_.desktop, false) || BugReportOpen()) {
        if (p_.game.IsGameForeground()) gameBehind_ = false;
        SetTimer(ForegroundTimer, kForegroundMs);
    } else if (!foregroundWaitArmed_) {
        foregroundWaitArmed_ = true;
        SetTimer(ForegroundTimer, kGraceMs);
    } else {
        // Refused even so (a program with raised rights in front): said, and
        // tried again until the player brings the game back.
        gameBehind_ = !p_.game.BringGameToFront();
        foregroundWaitArmed_ = false;
        SetTimer(ForegroundTimer, kForegroundMs);
    }
}

void PlayController::ShowElapsed() {
    if (!elapsedShown_) return;
    SetPane(kElapsedPane, FormatElapsed(p_.desktop.GetLocalTime() - autoPlayStart_));
}

// --- Statistics -----------------------------------------------------------------------

void PlayController::UpdateStatistics(const std::string& snapshot) {
    if (IsMarked(snapshot, PlayAgainButton)) {
        if (!gameOverArmed_) return;
        gameOverArmed_ = false;
        SleepPumping(p_.desktop, kGameOverPauseMs);
        ++gamesPlayed_;
        SetPane(kGamesPane, "Games: " + std::to_string(gamesPlayed_));
        int32_t& perfectClear = p_.process.snapshot.perfectClear;
        if (perfectClear == kPerfectClearMark) {
            ++perfectGames_;
            SetPane(kPerfectPane, "Perfect: " + std::to_string(perfectGames_));
        }
        perfectClear = 0;
    } else if (!IsMarked(snapshot, BoardButton) && p_.game.IsGameForeground()) {
        gameOverArmed_ = true;
    }
}

}  // namespace zamfor
