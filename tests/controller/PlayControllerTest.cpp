// The play controller on the simulated desktop, against the simulated game:
// its timers run on the desktop's clock, its buttons are pressed as a user
// presses them, and what it did is judged by the game's own record.
#include "controller/PlayController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Decoys.h"
#include "DesktopHost.h"
#include "Game.h"
#include "PageLayout.h"
#include "controller/sim/SimZamfor.h"
#include "input/WindowUtil.h"
#include "board/Snapshot.h"
#include "platform/sim/SimDesktop.h"
#include "look/CellLayoutFile.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

using sim::SimEvent;

// A solver that never has a move, for the rules that need none.
struct NoMoveSolver final : MoveSolver {
    int calls = 0;
    std::vector<int32_t> Solve(const std::string&) override {
        ++calls;
        return {};
    }
    bool SearchBusy() const override { return false; }
    Point HintPoint() const override { return kNoPoint; }
    void ClearLastSolved() override {}
};

struct Controller : ::testing::Test {
    SimDesktop desktop{1280, 1024};
    std::unique_ptr<sim::Game> game;
    std::unique_ptr<sim::DesktopHost> host;
    std::unique_ptr<SimZamfor> z;
    NoMoveSolver noMoves;

    ~Controller() override {
        z.reset();
        host.reset();
    }

    // A browser showing the game, in front.
    void ShowGame(sim::SimOptions options = {}, sim::Browser browser = sim::Browser::Chrome) {
        options.interstitialPercent = 0;
        game = std::make_unique<sim::Game>(options);
        host = std::make_unique<sim::DesktopHost>(desktop, *game, browser, Point{20, 40});
        desktop.SetForegroundWindow(host->Window());
    }
    // Zamfor, its window initialised; with the real Engine unless a solver is given.
    void StartZamfor(MoveSolver* solver = nullptr, Point at = {1000, 80}) {
        z = std::make_unique<SimZamfor>(desktop, at, solver);
        SetCellLayouts(z->process.reader, LoadCellLayout(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt"));
        z->SearchByPlayouts(2000, 1);  // short searches keep whole games quick, and the same on every run
        z->process.settings.AlwaysHint = false;
        z->Start();
        // The user then looks at the game again.
        if (host) desktop.SetForegroundWindow(host->Window());
    }
    // Monitoring has found the game.
    void WaitForMonitoring() { ASSERT_TRUE(z->RunUntil([&] { return Status() == "Monitoring game..."; }, 20'000)); }

    const std::string& Status() const { return z->panes.text[kStatusPane]; }
    bool AutoPlayOn() const { return z->process.flags.autoPlayOn; }
    std::optional<uint32_t> Timer(uintptr_t id) const { return desktop.TimerInterval(z->window, id); }
    int Count(SimEvent::Kind kind) const {
        return int(std::count_if(game->Events().begin(), game->Events().end(),
                                 [&](const SimEvent& e) { return e.kind == kind; }));
    }
    int Pressed(const std::string& button) const {
        return int(std::count_if(game->Events().begin(), game->Events().end(), [&](const SimEvent& e) {
            return e.kind == SimEvent::Kind::Button && e.name == button;
        }));
    }
    int PaneWrites(int pane) const {
        return int(std::count_if(z->panes.history.begin(), z->panes.history.end(),
                                 [&](const auto& h) { return h.first == pane; }));
    }
    // Clicks that should never happen: on nothing, and a powerup dropped on nothing.
    // Counts Zamfor's reads of a still board and those that differ from the
    // game's board; the counters must outlive the run. While the game is
    // searched for, the board display keeps the last board read: no read.
    void CountReads(int& reads, int& misreads) {
        z->display.onBoard = [this, counted = &reads, wrong = &misreads](const std::string&) {
            if (game->CurrentScreen() != sim::Screen::Board || game->Rising() || z->process.snapshot.balloons.empty() ||
                !z->process.reader.areaFound)
                return;
            ++*counted;
            for (int k = 0; k < kCells; ++k)
                if (z->process.snapshot.balloons[size_t(k)].colour != game->CurrentBoard().At(RowOf(k), ColumnOf(k))) {
                    ++*wrong;
                    break;
                }
        };
    }
    // Two whole games at 150 % on a monitor left of the primary, of dpi (0:
    // unknown), the browser in a frame frameWidth wide: every board read
    // right and every click on its balloon.
    void PlayTwoGamesAt150Percent(uint64_t seed, uint32_t dpi, int frameWidth) {
        desktop.AddSecondMonitor(WindowRect{-2560, 0, 0, 1440}, dpi);
        sim::SimOptions options;
        options.seed = seed;
        options.deviceScale = 150;
        options.interstitialPercent = 0;
        game = std::make_unique<sim::Game>(options);
        host = std::make_unique<sim::DesktopHost>(desktop, *game, sim::Browser::Chrome, Point{-2500, 40}, 1272, 900,
                                                  frameWidth);
        desktop.SetForegroundWindow(host->Window());
        StartZamfor();
        WaitForMonitoring();
        EXPECT_NEAR(z->process.reader.pageScale, 1.5, 0.005);
        int misreads = 0, reads = 0;
        CountReads(reads, misreads);
        z->Press(kAutoPlayButton);
        ASSERT_TRUE(z->RunUntil([&] { return z->controller.GamesPlayed() == 2; }, 3'600'000));
        EXPECT_EQ(Count(SimEvent::Kind::GameOver), 2);
        EXPECT_GT(reads, 20);
        EXPECT_EQ(misreads, 0);
        ExpectNothingMisclicked();
    }
    void ExpectNothingMisclicked() const {
        EXPECT_EQ(Count(SimEvent::Kind::Miss), 0);
        EXPECT_EQ(Count(SimEvent::Kind::PowerupMissed), 0);
    }
    // A point on the game's page, in screen coordinates.
    Point OverTheGame() {
        WindowRect r;
        desktop.GetWindowRect(host->PageArea(), r);
        return {r.left + 200, r.top + 200};
    }
    // Where the game draws a cell, on the screen.
    Point CellOnScreen(int row, int col) {
        WindowRect page;
        desktop.GetWindowRect(host->PageArea(), page);
        const Point p = sim::BodyCentre(row, col, false);
        const double k = game->PixelScale();
        return {page.left + int32_t(std::lround(p.x * k)), page.top + int32_t(std::lround(p.y * k))};
    }
    // Some window other than the game's lies over a cell of the board.
    WindowId WindowOverTheBoard() {
        for (int row = 0; row < kRows; ++row)
            for (int col = 0; col < kColumns; ++col) {
                const WindowId w = TopLevelWindow(desktop, desktop.WindowFromPoint(CellOnScreen(row, col)));
                if (w != host->Window()) return w;
            }
        return 0;
    }
    // Counts the reads of a settled board screen that differ from the true board.
    void WatchReads() {
        z->display.onBoard = [&](const std::string&) {
            if (game->CurrentScreen() != sim::Screen::Board || game->Rising() || game->Loading() ||
                z->process.snapshot.screenState != BoardScreen)
                return;
            const Board& read = z->process.snapshot.balloons;
            if (read.empty() && z->process.reader.lastGrid.covered) {
                ++refused;  // no board, rather than a wrong one
                return;
            }
            ++reads;
            bool differs = read.size() != size_t(kCells);
            for (int k = 0; !differs && k < kCells; ++k)
                differs = read[size_t(k)].colour != game->CurrentBoard().At(RowOf(k), ColumnOf(k));
            misreads += differs;
        };
    }
    int reads = 0;
    int misreads = 0;
    int refused = 0;
    Point OnButton(uint16_t control) {
        WindowRect r;
        desktop.GetWindowRect(z->Button(control), r);
        return {r.left + 20, r.top + 10};
    }
};

// One group of three, risen to the top-left corner, and nothing else: one
// move ends the game with the board cleared.
sim::Board OneMoveBoard() {
    sim::Board b;
    for (int col = 0; col < 3; ++col) b.Set(0, col, 2);
    return b;
}

// Two groups side by side: two moves clear it.
sim::Board TwoMoveBoard() {
    sim::Board b;
    for (int col = 0; col < 3; ++col) b.Set(0, col, 2);
    for (int col = 3; col < 5; ++col) b.Set(0, col, 4);
    return b;
}

TEST(ElapsedTime, ReadsAsATimeOfDay) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {86399, "23:59:59"},
                 {86400, "00:00:00"}, {25 * 3600, "01:00:00"}};
    for (const auto& c : cases) EXPECT_EQ(FormatElapsed(c.seconds), c.text) << c.seconds;
}

TEST_F(Controller, WithoutAGameSaysSoAndRefusesToPlay) {
    StartZamfor();
    EXPECT_EQ(z->panes.text[kGamesPane], "Games: 0");
    EXPECT_EQ(z->panes.text[kPerfectPane], "Perfect: 0");
    z->Run(1600);
    EXPECT_EQ(Status(), "Game Not Found");
    EXPECT_EQ(PaneWrites(kStatusPane), 3);  // at 500, 1000 and 1500 ms
    for (uint16_t button : {kAutoPlayButton, kPlayHintButton, kShowHintButton}) {
        z->Press(button);
        z->Run(1000);
        EXPECT_FALSE(AutoPlayOn());
        EXPECT_FALSE(z->panes.autoPlayLook);
        EXPECT_FALSE(Timer(AutoPlayTimer));
        EXPECT_EQ(z->display.boards, 0);
    }
    EXPECT_FALSE(z->process.flags.playHintMode);
}

TEST_F(Controller, SearchingTextTellsWhetherTheZoomIsStillToBeReset) {
    // Firefox at 150 %: the page is not found until Ctrl+0, a few seconds after the window is first seen.
    sim::SimOptions zoomed;
    zoomed.zoom = 150;
    ShowGame(zoomed, sim::Browser::Firefox);
    StartZamfor();
    z->Run(600);
    EXPECT_EQ(Status(), "searching for game area");
    WaitForMonitoring();
    EXPECT_EQ(game->Zoom(), 100);
    // The tab goes to another page: the area is lost, and no zoom reset is due.
    host->ShowOtherPage(true);
    ASSERT_TRUE(z->RunUntil([&] { return Status() == "Searching for game area"; }, 5000));
    EXPECT_FALSE(z->process.reader.zoomResetPending);
}

TEST_F(Controller, AChatProgramInFrontGetsNoZoomResetTheGameBehindItDoes) {
    sim::SimOptions zoomed;
    zoomed.zoom = 125;
    ShowGame(zoomed);
    StartZamfor();
    const sim::ChatInFront chat = sim::AddChatInFront(desktop, host->Window());
    z->Run(10'000);
    EXPECT_TRUE(chat.keys->empty());
    EXPECT_EQ(game->Zoom(), 125);
    // The player goes back to the game.
    desktop.SetForegroundWindow(host->Window());
    desktop.SetWindowPos(chat.window, kHwndBottom, 0, 0, 0, 0, kSwpNoMove | kSwpNoSize | kSwpNoActivate);
    WaitForMonitoring();
    EXPECT_EQ(game->Zoom(), 100);
    EXPECT_TRUE(chat.keys->empty());
}

TEST_F(Controller, ShowHintWhileASearchRunsShowsTheAnswerWhenItEnds) {
    ShowGame();
    StartZamfor();
    int started = 0;
    std::function<void()> held;
    z->engine.SetThreadStarter([&](SolverState& s, const Settings& settings) {
        ++started;
        held = [&s, &settings] { Engine::SearchThread(s, settings); };
        return true;
    });
    z->waitForSearch = false;
    WaitForMonitoring();

    z->Press(kShowHintButton);
    z->Run(600);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(z->display.solutions, 0);
    EXPECT_EQ(Timer(HintWaitTimer), 20u);
    EXPECT_EQ(Status(), "Thinking...");
    // Pressed again while it runs: no second search.
    z->Press(kShowHintButton);
    z->Run(200);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(z->display.solutions, 0);

    held();
    z->Run(40);
    EXPECT_FALSE(Timer(HintWaitTimer));
    ASSERT_EQ(z->display.solutions, 1);
    EXPECT_EQ(z->display.solution, std::vector<int32_t>{kHintMoveCode});
    // The hint is a balloon of a group that can be popped.
    const Point hint = z->engine.State().hintPoint.load();
    int cell = -1;
    for (int k = 0; k < kCells; ++k)
        if (z->process.snapshot.balloons[size_t(k)].point() == hint) cell = k;
    ASSERT_GE(cell, 0);
    EXPECT_TRUE(game->CurrentBoard().CanPop(RowOf(cell), ColumnOf(cell)));
    EXPECT_EQ(Count(SimEvent::Kind::Pop), 0);  // a hint is only shown
}

TEST_F(Controller, PlayHintPlaysOneMoveAndSwitchesItselfOff) {
    ShowGame();
    StartZamfor();
    WaitForMonitoring();
    z->Press(kPlayHintButton);
    EXPECT_TRUE(z->RunUntil([&] { return AutoPlayOn(); }, 100));
    EXPECT_TRUE(z->panes.autoPlayLook);
    EXPECT_FALSE(z->ButtonEnabled(kShowHintButton));
    ASSERT_TRUE(z->RunUntil([&] { return !AutoPlayOn(); }, 10'000));
    z->Run(3000);
    EXPECT_EQ(Count(SimEvent::Kind::Pop), 1);
    EXPECT_FALSE(z->process.flags.playHintMode);
    EXPECT_FALSE(z->panes.autoPlayLook);
    EXPECT_TRUE(z->ButtonEnabled(kShowHintButton));
    EXPECT_TRUE(z->controller.ReadyForMove());
    ExpectNothingMisclicked();
}

// Play Hint pressed just as the game is lost (the area still known, the
// window gone) starts nothing, and leaves nothing behind: the next AutoPlay
// plays on rather than stopping after one move.
TEST_F(Controller, PlayHintThatCannotStartLeavesAutoPlayAlone) {
    ShowGame();
    StartZamfor();
    WaitForMonitoring();
    desktop.ShowWindow(host->Window(), false);
    z->Press(kPlayHintButton);
    z->Run(10);
    EXPECT_FALSE(AutoPlayOn());
    EXPECT_FALSE(z->process.flags.playHintMode);
    ASSERT_TRUE(z->RunUntil([&] { return Status() == "Game Not Found"; }, 2000));

    desktop.ShowWindow(host->Window(), true);
    desktop.SetForegroundWindow(host->Window());
    WaitForMonitoring();
    z->Press(kAutoPlayButton);
    z->RunUntil([&] { return Count(SimEvent::Kind::Pop) >= 3 || !AutoPlayOn(); }, 60'000);
    EXPECT_TRUE(AutoPlayOn());
    EXPECT_GE(Count(SimEvent::Kind::Pop), 3);
}

TEST_F(Controller, PlayHintWithoutAMoveGivesUpAfterThreeSeconds) {
    ShowGame();
    StartZamfor(&noMoves);
    WaitForMonitoring();
    z->Press(kPlayHintButton);
    const uint32_t pressed = desktop.GetTickCount();
    ASSERT_TRUE(z->RunUntil([&] { return !AutoPlayOn(); }, 10'000));
    const uint32_t after = desktop.GetTickCount() - pressed;
    // Steps at 500 ms and then every 1204 ms: the first at or after 3 s is the one that ends it.
    EXPECT_GE(after, 3000u);
    EXPECT_LE(after, 500u + 3 * 1204u + 100u);
    EXPECT_GE(noMoves.calls, 3);
    EXPECT_EQ(Count(SimEvent::Kind::Pop), 0);
    ExpectNothingMisclicked();
}

TEST_F(Controller, StepIntervalFollowsSpeedAndTarget) {
    const struct {
        int speed, numbersolve;
        uint32_t interval;
    } cases[] = {{4, 1, 1204}, {2, 1, 903}, {2, 2, 602}, {1, 2, 301}, {1, 0, 903}, {10, 1, 3010}};
    ShowGame();
    StartZamfor(&noMoves);
    WaitForMonitoring();
    // The new game's balloons have risen, and monitoring has seen them still:
    // a board that moved is looked at again sooner than a step.
    z->Run(1500);
    for (const auto& c : cases) {
        z->process.settings.PlaySpeed = c.speed;
        z->process.settings.numbersolve = c.numbersolve;
        z->Press(kAutoPlayButton);
        z->Run(10);
        EXPECT_EQ(Timer(AutoPlayTimer), 500u) << "the first step comes after half a second";
        z->Run(500);
        EXPECT_EQ(Timer(AutoPlayTimer), c.interval) << c.speed << " " << c.numbersolve;
        z->Press(kAutoPlayButton);  // Stop
        z->Run(10);
        EXPECT_FALSE(AutoPlayOn());
        for (uintptr_t t : {AutoPlayTimer, PlayTimeTimer, ElapsedTimer, ForegroundTimer}) EXPECT_FALSE(Timer(t)) << t;
    }
}

TEST_F(Controller, HeldButtonStopsPlayAfterThreeStillSeconds) {
    // The watch runs with each step (every 1204 ms here): the still time
    // starts at the first step that sees the button held, and play stops at
    // the first step 3 s after that.
    constexpr uint32_t kStep = 1204;
    const struct {
        const char* what;
        bool onAutoPlay;
        bool moveAfter2s;
        uint32_t stoppedBy;  // 0: never within 10 s
    } cases[] = {
        {"held over the game", false, false, kStep + 3 * kStep + 50},
        {"held on the AutoPlay button", true, false, 0},
        {"moved 20 px after 2 s", false, true, 2000 + kStep + 3 * kStep + 50},
    };
    ShowGame();
    StartZamfor(&noMoves);
    WaitForMonitoring();
    for (const auto& c : cases) {
        z->Press(kAutoPlayButton);
        z->Run(600);
        ASSERT_TRUE(AutoPlayOn()) << c.what;
        const Point at = c.onAutoPlay ? OnButton(kAutoPlayButton) : OverTheGame();
        desktop.SetCursorPos(at.x, at.y);
        desktop.SetKeyDown(kVkLButton, true);
        const uint32_t start = desktop.GetTickCount();
        if (c.moveAfter2s) {
            z->Run(2000);
            desktop.SetCursorPos(at.x + 20, at.y);
        }
        z->RunUntil([&] { return !AutoPlayOn(); }, 10'000 - (desktop.GetTickCount() - start));
        const uint32_t held = desktop.GetTickCount() - start;
        if (c.stoppedBy == 0) {
            EXPECT_TRUE(AutoPlayOn()) << c.what;
        } else {
            EXPECT_FALSE(AutoPlayOn()) << c.what;
            EXPECT_GE(held, c.moveAfter2s ? 5000u : 3000u) << c.what;
            EXPECT_LE(held, c.stoppedBy) << c.what;
        }
        desktop.SetKeyDown(kVkLButton, false);
        if (AutoPlayOn()) z->Press(kAutoPlayButton);
        z->Run(100);
        ASSERT_FALSE(AutoPlayOn());
    }
}

TEST_F(Controller, KeepsTheGameInFrontAfterAGracePeriod) {
    ShowGame();
    StartZamfor(&noMoves);
    WaitForMonitoring();
    z->Press(kAutoPlayButton);
    z->Run(700);
    ASSERT_EQ(desktop.GetForegroundWindow(), host->Window());
    // The user clicks into another window.
    desktop.SetForegroundWindow(z->window);
    z->Run(2400);
    EXPECT_EQ(desktop.GetForegroundWindow(), z->window) << "within the grace period";
    z->Run(1200);
    EXPECT_EQ(desktop.GetForegroundWindow(), host->Window()) << "after at most about 3.5 s";

    // While the button is held (on the AutoPlay button, so play goes on), it is left alone.
    const Point on = OnButton(kAutoPlayButton);
    desktop.SetCursorPos(on.x, on.y);
    desktop.SetKeyDown(kVkLButton, true);
    desktop.SetForegroundWindow(z->window);
    z->Run(8000);
    EXPECT_TRUE(AutoPlayOn());
    EXPECT_EQ(desktop.GetForegroundWindow(), z->window);
    desktop.SetKeyDown(kVkLButton, false);
    z->Run(4000);
    EXPECT_EQ(desktop.GetForegroundWindow(), host->Window());
}

// A browser run as administrator gets no input from a program of normal
// rights, and Windows says nothing of it: Zamfor sends it no click at all and
// tells the player how to play it. Once the browser runs as Zamfor does, play goes on.
TEST_F(Controller, AGameWithRaisedRightsGetsNoClickAndThePlayerIsToldWhy) {
    sim::SimOptions options;
    options.seed = 3;
    ShowGame(options);
    desktop.SetElevated(host->Window(), true);
    StartZamfor();
    WaitForMonitoring();
    z->Press(kAutoPlayButton);
    desktop.ClearSentInputs();
    ASSERT_TRUE(
        z->RunUntil([&] { return Status() == "The game runs with raised rights: start Zamfor the same way"; }, 5000))
        << Status();
    z->Run(5000);
    EXPECT_TRUE(AutoPlayOn());
    EXPECT_EQ(std::count_if(desktop.SentInputs().begin(), desktop.SentInputs().end(),
                            [](const SentInput& s) { return (s.record.flags & kMouseEventLeftDown) != 0; }),
              0);
    EXPECT_TRUE(game->Events().size() <= 1u) << "only the game's start";
    desktop.SetElevated(host->Window(), false);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > 0; }, 10'000));
    EXPECT_EQ(Status(), "Playing...");
    ExpectNothingMisclicked();
}

// A rights prompt or the lock screen takes the input just as Zamfor presses
// on a balloon: Windows refuses the press. While the prompt is up Zamfor
// sends nothing and says why; the move was not played, so it is played as
// soon as the player is back, not only once a click the game lost would be
// played again.
TEST_F(Controller, AClickRefusedWhileAnotherDesktopHasTheInputIsPlayedOnceThePlayerIsBack) {
    constexpr uint32_t kPromptMs = 700;
    constexpr uint32_t kLostClickMs = 2000;  // the controller's wait for a click the game did not answer
    sim::SimOptions options;
    options.seed = 3;
    ShowGame(options);
    StartZamfor();
    WaitForMonitoring();
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > 0; }, 60'000));
    uint32_t refusedAt = 0;
    int pops = 0, sentWhileAway = 0;
    desktop.OnSendInput([&](const InputRecord& r) {
        if (!desktop.IsInputDesktopOurs()) {
            ++sentWhileAway;
        } else if (refusedAt == 0 && (r.flags & kMouseEventLeftDown)) {
            refusedAt = desktop.GetTickCount();
            pops = Count(SimEvent::Kind::Pop);
            desktop.SwitchInputDesktop(true, kPromptMs);
        }
    });
    ASSERT_TRUE(z->RunUntil([&] { return refusedAt != 0; }, 60'000));
    z->Run(refusedAt + kPromptMs - 50 - desktop.GetTickCount());
    ASSERT_FALSE(desktop.IsInputDesktopOurs());
    EXPECT_EQ(Status(), "Waiting: a rights prompt or the lock screen is shown");
    EXPECT_EQ(sentWhileAway, 0);
    EXPECT_EQ(Count(SimEvent::Kind::Pop), pops);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > pops; }, 10'000));
    EXPECT_LT(desktop.GetTickCount() - refusedAt, kLostClickMs);
    EXPECT_TRUE(AutoPlayOn());
    z->Run(600);
    EXPECT_EQ(Status(), "Playing...");
    EXPECT_EQ(sentWhileAway, 0);
    ExpectNothingMisclicked();
}

// A capture of the screen that fails is said, not taken for a game that has
// gone; the game is found again, and played on, once captures work again.
TEST_F(Controller, AFailedCaptureIsSaidAndPlayGoesOnOnceItWorks) {
    ShowGame();
    StartZamfor();
    WaitForMonitoring();
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > 0; }, 60'000));
    desktop.SetCaptureFails(true);
    ASSERT_TRUE(z->RunUntil([&] { return Status() == "Cannot capture the screen"; }, 5000)) << Status();
    const int pops = Count(SimEvent::Kind::Pop);
    z->Run(5000);
    EXPECT_EQ(Status(), "Cannot capture the screen");
    EXPECT_EQ(Count(SimEvent::Kind::Pop), pops);
    EXPECT_TRUE(AutoPlayOn());
    desktop.SetCaptureFails(false);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > pops; }, 10'000));
    z->Run(600);
    EXPECT_EQ(Status(), "Playing...");
    ExpectNothingMisclicked();
}

// Played from a remote client, a window kept out of captures is not shown to
// the player at all (or black): they could not press AutoPlay. Before version
// 2004 Windows shows such a window black in every capture. There Zamfor stays
// in captures, also from the moment a remote client connects, and is kept out
// again once the player is back at the computer.
TEST_F(Controller, ZamforStaysInCapturesWhereKeepingItOutWouldHideItFromThePlayer) {
    struct Case {
        const char* what;
        uint32_t build;
        bool remote;
        bool keptOut;
    } cases[] = {
        {"Windows 11 at the computer", 22631, false, true},
        {"Windows 11 played from a remote client", 22631, true, false},
        {"Windows 10 version 1909, which shows the window black", 18363, false, false},
    };
    auto zamforShows = [&] {
        WindowRect r;
        PixelImage out;
        return desktop.GetWindowRect(z->window, r) &&
               desktop.CaptureScreen(Rect{r.left + 4, r.top + 4, r.left + 4, r.top + 4}, out) &&
               out.GetPixel(0, 0) == Rgb(24, 28, 40);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        z.reset();
        host.reset();
        desktop.SetWindowsBuild(c.build);
        desktop.SetRemoteSession(c.remote);
        ShowGame();
        StartZamfor();
        WaitForMonitoring();
        EXPECT_EQ(zamforShows(), !c.keptOut);
        if (!c.keptOut) continue;
        desktop.SetRemoteSession(true);
        z->Run(600);
        EXPECT_TRUE(zamforShows()) << "a remote client connected";
        desktop.SetRemoteSession(false);
        z->Run(600);
        EXPECT_FALSE(zamforShows()) << "back at the computer";
        EXPECT_EQ(Status(), "Monitoring game...");
    }
}

// Windows lets only the program in front choose the foreground window. A
// player who clicks into another program still gets the game back after the
// grace period; one with raised rights cannot be overcome, and then the
// status says why nothing is played.
TEST_F(Controller, KeepsTheGameInFrontPastTheForegroundLock) {
    for (const bool elevated : {false, true}) {
        SCOPED_TRACE(elevated ? "a program with raised rights in front" : "another program in front");
        sim::SimOptions options;
        options.seed = 3;
        host.reset();
        ShowGame(options);
        StartZamfor();
        WaitForMonitoring();
        z->Press(kAutoPlayButton);
        ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > 0; }, 60'000));
        SimWindowSpec notepad;
        notepad.className = "Notepad";
        notepad.title = "notes.txt - Notepad";
        notepad.rect = WindowRect{1300, 600, 1800, 1000};  // clear of the game
        notepad.process = 3;
        notepad.elevated = elevated;
        const WindowId other = desktop.CreateSimWindow(notepad);
        ASSERT_EQ(desktop.GetForegroundWindow(), other);
        const int pops = Count(SimEvent::Kind::Pop);
        z->Run(5000);
        if (!elevated) {
            EXPECT_EQ(desktop.GetForegroundWindow(), host->Window());
            EXPECT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > pops; }, 60'000));
            EXPECT_EQ(Status(), "Playing...");
        } else {
            EXPECT_EQ(desktop.GetForegroundWindow(), other);
            EXPECT_GT(desktop.Flashes(host->Window()), 0);
            EXPECT_EQ(Status(), "Game is behind another window");
            z->Run(10'000);
            EXPECT_EQ(Count(SimEvent::Kind::Pop), pops);
            EXPECT_TRUE(AutoPlayOn());
            // The player goes back to the game: play goes on by itself.
            desktop.SetForegroundWindow(host->Window());
            EXPECT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > pops; }, 60'000));
            z->Run(600);
            EXPECT_EQ(Status(), "Playing...");
        }
        ExpectNothingMisclicked();
        desktop.DestroyWindow(other);
        z.reset();
    }
}

TEST_F(Controller, ElapsedTimeStaysBlankForTheFirstMinute) {
    ShowGame();
    StartZamfor(&noMoves);
    WaitForMonitoring();
    z->Press(kAutoPlayButton);
    const int64_t switchedOn = desktop.GetLocalTime();
    ASSERT_TRUE(z->RunUntil([&] { return z->controller.ElapsedShown(); }, 70'000));
    EXPECT_EQ(PaneWrites(kElapsedPane), 0);
    auto nextShown = [&] {
        const int writes = PaneWrites(kElapsedPane);
        return z->RunUntil([&] { return PaneWrites(kElapsedPane) > writes; }, 2000);
    };
    ASSERT_TRUE(nextShown());
    EXPECT_EQ(z->panes.text[kElapsedPane], FormatElapsed(desktop.GetLocalTime() - switchedOn));
    // 25 hours later the time of day has wrapped.
    desktop.SetLocalTime(switchedOn + 25 * 3600 - 1);
    ASSERT_TRUE(nextShown());  // one second later
    EXPECT_EQ(z->panes.text[kElapsedPane], "01:00:00");
    // Stopping leaves the last time shown.
    z->Press(kAutoPlayButton);
    z->Run(3000);
    EXPECT_FALSE(AutoPlayOn());
    EXPECT_EQ(z->panes.text[kElapsedPane], "01:00:00");
}

TEST_F(Controller, CountsEachGameOnceAndACleardBoardAsPerfect) {
    ShowGame();
    StartZamfor(&noMoves);
    WaitForMonitoring();
    // A game over read again and again counts once.
    game->ShowScreen(sim::Screen::PlayAgain);
    z->Run(5000);
    EXPECT_EQ(z->controller.GamesPlayed(), 1);
    EXPECT_EQ(z->panes.text[kGamesPane], "Games: 1");
    EXPECT_EQ(z->controller.PerfectGames(), 0);
    // Not until a board without the end markers was read with the game in front.
    desktop.SetForegroundWindow(z->window);
    game->ShowScreen(sim::Screen::Board);
    z->Run(2000);
    game->ShowScreen(sim::Screen::PlayAgain);
    z->Run(2000);
    EXPECT_EQ(z->controller.GamesPlayed(), 1);
    // A cleared board, then the game over: counted in both panes.
    desktop.SetForegroundWindow(host->Window());
    game->ShowScreen(sim::Screen::Board);
    z->Run(2000);
    game->ShowScreen(sim::Screen::BoardCleared);
    z->Run(2000);
    game->ShowScreen(sim::Screen::PlayAgain);
    z->Run(2000);
    EXPECT_EQ(z->controller.GamesPlayed(), 2);
    EXPECT_EQ(z->controller.PerfectGames(), 1);
    EXPECT_EQ(z->panes.text[kPerfectPane], "Perfect: 1");
    EXPECT_EQ(z->process.snapshot.perfectClear, 0);
}

TEST_F(Controller, PlayTimeUpFinishesTheGameWithoutPlayingAgain) {
    ShowGame();
    StartZamfor();
    z->process.settings.PlayTime = 0;  // one hour
    z->process.settings.AlwaysPlayAgain = false;
    WaitForMonitoring();
    game->SetBoard(OneMoveBoard());
    z->Press(kAutoPlayButton);
    z->Run(10);
    EXPECT_TRUE(z->process.settings.AlwaysPlayAgain) << "a limit turns Play Again on";
    EXPECT_EQ(Timer(PlayTimeTimer), 3'600'000u);
    // An hour passes (the user's machine was busy): every due timer fires once, the hour first among them.
    desktop.Advance(3'600'000);
    z->Run(10);
    EXPECT_FALSE(z->process.settings.AlwaysPlayAgain);
    EXPECT_FALSE(Timer(PlayTimeTimer));
    ASSERT_TRUE(z->RunUntil([&] { return !AutoPlayOn(); }, 60'000));
    EXPECT_EQ(Count(SimEvent::Kind::GameOver), 1);
    EXPECT_EQ(game->CurrentScreen(), sim::Screen::PlayAgain);
    z->Run(5000);
    EXPECT_EQ(Pressed("play-again"), 0);
    EXPECT_EQ(z->controller.GamesPlayed(), 1);
    // The next AutoPlay starts a new hour with Play Again.
    z->Press(kAutoPlayButton);
    z->Run(10);
    EXPECT_TRUE(z->process.settings.AlwaysPlayAgain);
    EXPECT_EQ(Timer(PlayTimeTimer), 3'600'000u);
    ExpectNothingMisclicked();
}

TEST_F(Controller, NeverStopWithoutPlayAgainStopsAtTheFirstGameOver) {
    ShowGame();
    StartZamfor();
    z->process.settings.PlayTime = 6;
    z->process.settings.AlwaysPlayAgain = false;
    WaitForMonitoring();
    game->SetBoard(OneMoveBoard());
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return !AutoPlayOn(); }, 60'000));
    EXPECT_EQ(game->CurrentScreen(), sim::Screen::PlayAgain);
    EXPECT_FALSE(z->process.settings.AlwaysPlayAgain);
    EXPECT_EQ(Pressed("play-again"), 0);
    EXPECT_EQ(z->controller.PerfectGames(), 1);
}

TEST_F(Controller, StopPressedInTheMiddleOfAStepClicksNothingMore) {
    ShowGame();
    StartZamfor();
    WaitForMonitoring();
    game->SetBoard(OneMoveBoard());
    z->Press(kAutoPlayButton);
    // When the step that reads the Play Again screen is under way (its timer
    // killed, not yet re-armed), the user presses Stop: the command arrives
    // during the step's pumped pause, and the monitoring timer fires there too.
    bool posted = false;
    const uintptr_t watch = desktop.SetTimer(1, [&] {
        if (!posted && AutoPlayOn() && !Timer(AutoPlayTimer) && !Timer(MoveWaitTimer) &&
            z->process.snapshot.screenState == PlayAgainScreen && z->controller.GamesPlayed() == 0) {
            posted = desktop.PostMessageA(z->window, kWmCommand, kAutoPlayButton, 0);
        }
    });
    ASSERT_TRUE(z->RunUntil([&] { return posted && !AutoPlayOn(); }, 60'000));
    desktop.KillTimer(watch);
    z->Run(5000);
    EXPECT_EQ(Pressed("play-again"), 0);
    EXPECT_EQ(z->controller.GamesPlayed(), 1);
    EXPECT_TRUE(z->controller.ReadyForMove());
    EXPECT_EQ(game->CurrentScreen(), sim::Screen::PlayAgain);
}

// Stop arrives during the step's pumped pause, and meanwhile the game window
// is lost (the browser hidden for a moment, seen so by the monitoring tick
// that runs in the pause) and shows again: the step must not take the lost
// window for a reason to toggle, which would switch play back on.
TEST_F(Controller, StopPressedWhileTheWindowIsLostMidStepStaysStopped) {
    ShowGame();
    StartZamfor();
    WaitForMonitoring();
    game->SetBoard(OneMoveBoard());
    z->Press(kAutoPlayButton);
    bool posted = false, hidden = false, shownAgain = false, inThePause = false;
    const uintptr_t watch = desktop.SetTimer(1, [&] {
        if (!posted && AutoPlayOn() && !Timer(AutoPlayTimer) && !Timer(MoveWaitTimer) &&
            z->process.snapshot.screenState == PlayAgainScreen && z->controller.GamesPlayed() == 0) {
            posted = desktop.PostMessageA(z->window, kWmCommand, kAutoPlayButton, 0);
            hidden = desktop.ShowWindow(host->Window(), false);
        } else if (hidden && !shownAgain && !z->game.HasGameWindow()) {
            inThePause = z->controller.GamesPlayed() == 0;  // the game over is counted after the pause
            // The next search looks where the Play Again screen's anchor is, as
            // it does one call in six: the game is found again at once.
            z->process.reader.searchPhase = 2;
            shownAgain = desktop.ShowWindow(host->Window(), true);
            desktop.SetForegroundWindow(host->Window());
        }
    });
    ASSERT_TRUE(z->RunUntil([&] { return shownAgain; }, 60'000));
    desktop.KillTimer(watch);
    ASSERT_TRUE(posted);
    ASSERT_TRUE(inThePause);
    z->Run(5000);
    EXPECT_FALSE(AutoPlayOn());
    EXPECT_FALSE(Timer(AutoPlayTimer));
    EXPECT_EQ(Pressed("play-again"), 0);
    EXPECT_EQ(game->CurrentScreen(), sim::Screen::PlayAgain);
}

// At the fastest steps a step comes before the game has shown the screen
// that a button leads to. The button, still shown pushed in, is not clicked
// again: such a click reaches nothing.
TEST_F(Controller, AGameButtonIsClickedOnceWhileItsScreenLoads) {
    const struct {
        sim::Screen screen;
        const char* button;
    } cases[] = {
        {sim::Screen::BoardCleared, "board-button"}, {sim::Screen::Panel, "panel"},
        {sim::Screen::PlayAgain, "play-again"},      {sim::Screen::Continue, "continue"},
        {sim::Screen::ContinueGame, "continue-game"}, {sim::Screen::BackToGame, "back-to-game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ShowGame();
        StartZamfor();
        z->process.settings.PlaySpeed = 1;
        z->process.settings.numbersolve = 2;  // steps every 301 ms; the game loads for 600
        WaitForMonitoring();
        game->ShowScreen(c.screen);
        z->Press(kAutoPlayButton);
        ASSERT_TRUE(z->RunUntil([&] { return game->CurrentScreen() != c.screen && !game->Loading(); }, 10'000));
        z->Run(1000);
        EXPECT_EQ(Pressed(c.button), 1);
        ExpectNothingMisclicked();
        z.reset();
        host.reset();
    }
}

// A click that the game did not take (here: a screen that takes 5 s to load)
// is tried again, but not before 2 s.
TEST_F(Controller, AGameButtonOnAScreenThatDoesNotChangeIsClickedAgainAfterTwoSeconds) {
    sim::SimOptions slow;
    slow.buttonDelayMs = 5000;
    ShowGame(slow);
    StartZamfor();
    z->process.settings.PlaySpeed = 1;
    z->process.settings.numbersolve = 2;
    WaitForMonitoring();
    game->ShowScreen(sim::Screen::Panel);
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return Pressed("panel") == 1; }, 5000));
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Miss) > 0; }, 4000));
    auto first = [&](SimEvent::Kind kind) {
        return *std::find_if(game->Events().begin(), game->Events().end(), [&](const SimEvent& e) { return e.kind == kind; });
    };
    const SimEvent pressed = first(SimEvent::Kind::Button), again = first(SimEvent::Kind::Miss);
    EXPECT_EQ(again.during, "loading");
    EXPECT_GE(again.t - pressed.t, 2000u);
    EXPECT_LE(again.t - pressed.t, 2000u + 2 * 301u);
}

// Every browser's interstitial page is clicked through to the next game.
TEST_F(Controller, EveryBrowserGoesOnPastTheInterstitials) {
    const struct {
        sim::Browser browser;
        sim::Screen screen;
        const char* button;
    } cases[] = {
        {sim::Browser::Firefox, sim::Screen::Continue, "continue"},
        {sim::Browser::InternetExplorer, sim::Screen::ContinueGame, "continue-game"},
        {sim::Browser::Firefox, sim::Screen::BackToGame, "back-to-game"},
        {sim::Browser::InternetExplorer, sim::Screen::Continue, "continue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(sim::BrowserName(c.browser)) + ": " + c.button);
        ShowGame({}, c.browser);
        StartZamfor();
        WaitForMonitoring();
        game->ShowScreen(c.screen);
        z->Press(kAutoPlayButton);
        z->Run(100);
        EXPECT_TRUE(AutoPlayOn());
        EXPECT_TRUE(
            z->RunUntil([&] { return game->CurrentScreen() == sim::Screen::Board && !game->Loading(); }, 10'000));
        EXPECT_EQ(Pressed(c.button), 1);
        ExpectNothingMisclicked();
        z.reset();
        host.reset();
    }
}

// Between two games: Play Again, the site's loading page, an interstitial,
// and the next board, in browsers other than Chrome too.
TEST_F(Controller, PlaysOnPastAnInterstitialAfterAGame) {
    for (sim::Browser browser : {sim::Browser::Firefox, sim::Browser::InternetExplorer}) {
        SCOPED_TRACE(sim::BrowserName(browser));
        sim::SimOptions options;
        options.interstitialPercent = 100;
        game = std::make_unique<sim::Game>(options);
        host = std::make_unique<sim::DesktopHost>(desktop, *game, browser, Point{20, 40});
        desktop.SetForegroundWindow(host->Window());
        StartZamfor();
        z->process.settings.AlwaysPlayAgain = true;
        game->ShowScreen(sim::Screen::PlayAgain);
        WaitForMonitoring();
        z->Press(kAutoPlayButton);
        ASSERT_TRUE(z->RunUntil([&] { return Pressed("play-again") == 1; }, 10'000));
        EXPECT_TRUE(
            z->RunUntil([&] { return game->CurrentScreen() == sim::Screen::Board && !game->Loading(); }, 20'000));
        EXPECT_EQ(Pressed("continue") + Pressed("continue-game") + Pressed("back-to-game"), 1);
        EXPECT_TRUE(AutoPlayOn());
        ExpectNothingMisclicked();
        z.reset();
        host.reset();
    }
}

// A browser that showed the game and went on to another page is no game:
// not monitored, not played.
TEST_F(Controller, ABrowserOnAnotherPageIsSearchedNotPlayed) {
    for (sim::Browser browser : {sim::Browser::Chrome, sim::Browser::Firefox}) {
        SCOPED_TRACE(sim::BrowserName(browser));
        ShowGame({}, browser);
        StartZamfor();
        WaitForMonitoring();
        host->ShowOtherPage(true);
        z->Run(4000);  // past the zoom reset's wait
        EXPECT_EQ(Status(), "Searching for game area");
        z->Press(kAutoPlayButton);
        z->Run(1000);
        EXPECT_FALSE(AutoPlayOn());
        EXPECT_EQ(Status(), "Searching for game area");
        z.reset();
        host.reset();
    }
}

// The player moves the game to another browser and leaves the old one open
// on another page: the game is found where it went.
TEST_F(Controller, FollowsTheGameToAnotherBrowser) {
    ShowGame({}, sim::Browser::Firefox);
    StartZamfor();
    WaitForMonitoring();
    host->ShowOtherPage(true);
    sim::Game movedGame;
    sim::DesktopHost moved(desktop, movedGame, sim::Browser::InternetExplorer, Point{200, 120});
    desktop.SetForegroundWindow(moved.Window());
    // The old window showed the game at 100 %: no zoom reset is due for it.
    ASSERT_TRUE(z->RunUntil([&] { return Status() == "Searching for game area"; }, 2000)) << Status();
    EXPECT_TRUE(z->RunUntil([&] { return Status() == "Monitoring game..."; }, 15'000));
    EXPECT_EQ(z->game.GameWindow(), moved.Window());
    z.reset();
}

TEST_F(Controller, PlaysWholeGamesAndCountsThemAsTheGameDoes) {
    sim::SimOptions options;
    options.seed = 3;
    ShowGame(options);
    StartZamfor();
    WaitForMonitoring();
    int misreads = 0, reads = 0;
    CountReads(reads, misreads);
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return z->controller.GamesPlayed() == 3; }, 3'600'000));
    EXPECT_TRUE(AutoPlayOn());
    EXPECT_EQ(Count(SimEvent::Kind::GameOver), 3);
    EXPECT_EQ(z->controller.PerfectGames(), Count(SimEvent::Kind::BoardCleared));
    EXPECT_EQ(z->panes.text[kGamesPane], "Games: 3");
    EXPECT_EQ(z->panes.text[kPerfectPane], "Perfect: " + std::to_string(Count(SimEvent::Kind::BoardCleared)));
    EXPECT_GT(reads, 30);
    EXPECT_EQ(misreads, 0);
    ExpectNothingMisclicked();
}

// A busy browser takes each click late and meanwhile shows the board as it
// was; then its balloons rise for a while. Each move is played once, on a
// board that has stopped moving.
TEST_F(Controller, ABrowserThatTakesClicksLateGetsEachMoveOnce) {
    for (const uint32_t lag : {150u, 400u, 900u}) {
        SCOPED_TRACE("input lag " + std::to_string(lag) + " ms");
        sim::SimOptions options;
        options.seed = 5;
        ShowGame(options);
        host->SetInputLag(lag);
        StartZamfor();
        z->process.settings.PlaySpeed = 1;
        z->process.settings.numbersolve = 2;  // steps every 301 ms
        WaitForMonitoring();
        z->Press(kAutoPlayButton);
        ASSERT_TRUE(z->RunUntil([&] { return z->controller.GamesPlayed() == 1; }, 3'600'000));
        ExpectNothingMisclicked();
        // Until the board has no move left, no click lands on a balloon that
        // cannot be popped: the one clicked went, and another rose into its place.
        const auto& events = game->Events();
        const auto end = std::find_if(events.begin(), events.end(), [](const SimEvent& e) {
            return e.kind == SimEvent::Kind::Screen && e.name == "board-end";
        });
        EXPECT_EQ(std::count_if(events.begin(), end, [](const SimEvent& e) { return e.kind == SimEvent::Kind::Dud; }), 0);
        EXPECT_GT(std::count_if(events.begin(), end, [](const SimEvent& e) { return e.kind == SimEvent::Kind::Pop; }), 20);
        z.reset();
        host.reset();
    }
}

}  // namespace
}  // namespace zamfor

namespace zamfor {
namespace {

// --- Windows over the game -------------------------------------------------------------

TEST_F(Controller, ZamforsWindowOverTheBoardStepsAsideOnceAndPlaysTheGame) {
    ShowGame();
    StartZamfor(nullptr, Point{300, 200});
    WatchReads();
    ASSERT_EQ(WindowOverTheBoard(), z->window) << "always on top, over the board";
    WaitForMonitoring();
    ASSERT_TRUE(z->RunUntil([&] { return WindowOverTheBoard() == 0; }, 5000)) << "stepped aside";
    WindowRect aside, work;
    desktop.GetWindowRect(z->window, aside);
    desktop.GetMonitorInfoA(z->window, work);
    EXPECT_TRUE(aside.left >= work.left && aside.top >= work.top && aside.right <= work.right &&
                aside.bottom <= work.bottom);
    WindowRect browser;
    desktop.GetWindowRect(host->Window(), browser);
    EXPECT_EQ(aside.top, 200) << "moved sideways, the nearest way with room";
    EXPECT_GE(aside.left, browser.right) << "beside the whole browser";

    game->SetBoard(TwoMoveBoard());
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return z->controller.GamesPlayed() == 1; }, 120'000));
    EXPECT_EQ(Count(SimEvent::Kind::Pop), 2);
    ExpectNothingMisclicked();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(misreads, 0);
    WindowRect after;
    desktop.GetWindowRect(z->window, after);
    EXPECT_EQ(after, aside) << "moved once only";
}

// At 150 % the board reaches half as far again as its page pixels: Zamfor
// over its right-hand part, clear of where it would lie at 100 %, steps aside
// too, beside the browser.
TEST_F(Controller, ZamforOverABoardShownAtADisplayScaleStepsAside) {
    desktop.AddSecondMonitor(WindowRect{-2560, 0, 0, 1440});  // its work area less a taskbar
    sim::SimOptions options;
    options.deviceScale = 150;
    options.interstitialPercent = 0;
    game = std::make_unique<sim::Game>(options);
    host = std::make_unique<sim::DesktopHost>(desktop, *game, sim::Browser::Chrome, Point{-2500, 40}, 1272, 900);
    desktop.SetForegroundWindow(host->Window());
    StartZamfor(nullptr, Point{-1780, 300});
    ASSERT_EQ(WindowOverTheBoard(), z->window) << "always on top, over the board";
    WaitForMonitoring();
    ASSERT_TRUE(z->RunUntil([&] { return WindowOverTheBoard() == 0; }, 5000)) << "stepped aside";
    WindowRect aside, browser;
    desktop.GetWindowRect(z->window, aside);
    desktop.GetWindowRect(host->Window(), browser);
    EXPECT_EQ(aside.top, 300) << "moved sideways, the nearest way with room";
    EXPECT_GE(aside.left, browser.right) << "beside the whole browser";
    EXPECT_LE(aside.right, 0) << "on the game's monitor";
}

// Windows 10 and 11 frames keep invisible resize borders inside a window's
// rectangle. A window whose visible edge is clear of the game leaves it in
// full view: the game is read and played, and no click reaches the border.
TEST_F(Controller, AWindowWhoseVisibleEdgeIsClearOfTheGameLeavesItToPlay) {
    enum class Side { Left, Above };
    for (const Side side : {Side::Left, Side::Above}) {
        SCOPED_TRACE(side == Side::Left ? "left of the game" : "above the game");
        z.reset();
        host.reset();
        reads = misreads = refused = 0;
        ShowGame();
        StartZamfor();
        WatchReads();
        WaitForMonitoring();
        game->SetBoard(TwoMoveBoard());
        ASSERT_TRUE(z->RunUntil([&] { return z->process.snapshot.screenState == BoardScreen; }, 20'000));
        WindowRect browser;
        desktop.GetWindowRect(host->Window(), browser);
        const Rect area = OffsetRectXY(z->game.ToScreenScale(z->game.GameRect()), browser.left, browser.top);
        // Its visible edge 2 pixels clear of the game, its border 5 pixels over it.
        constexpr int32_t kBorder = 7;
        SimWindowSpec notes;
        notes.className = "Notepad";
        notes.title = "notes.txt - Notepad";
        notes.exStyle = kWsExTopmost;
        notes.invisibleBorder = kBorder;
        notes.rect = side == Side::Left
                         ? WindowRect{area.left - 150, area.top + 40, area.left + kBorder - 2, area.top + 300}
                         : WindowRect{area.left + 60, area.top - 200, area.left + 400, area.top + kBorder - 2};
        const WindowId other = desktop.CreateSimWindow(notes);
        const Point inBorder = side == Side::Left ? Point{area.left + 2, area.top + 100} : Point{area.left + 100, area.top + 2};
        ASSERT_EQ(desktop.WindowFromPoint(inBorder), other) << "the mouse still hits the border";

        z->Run(2000);
        EXPECT_EQ(Status(), "Monitoring game...");
        z->Press(kAutoPlayButton);
        ASSERT_TRUE(z->RunUntil([&] { return z->controller.GamesPlayed() == 1; }, 120'000)) << Status();
        EXPECT_EQ(Count(SimEvent::Kind::Pop), 2);
        ExpectNothingMisclicked();
        EXPECT_GT(reads, 0);
        EXPECT_EQ(misreads, 0);
        EXPECT_EQ(refused, 0);
        desktop.DestroyWindow(other);
    }
}

// Stepping aside judges the gap and the work area by what shows of both
// windows: near the screen's edge a place where Zamfor's visible frame fits
// beside the browser's is taken, though their rectangles would not fit.
TEST_F(Controller, ZamforStepsAsideIntoARoomThatFitsWhatShowsOfTheWindows) {
    constexpr int32_t kBorder = 7, kFrame = kBorder + 1;
    // The browser's visible right edge at 1045: 8 pixels of gap and Zamfor's
    // 219 visible pixels end 8 short of the screen's edge; the rectangles
    // would need 14 more than that.
    game = std::make_unique<sim::Game>(sim::SimOptions{});
    host = std::make_unique<sim::DesktopHost>(desktop, *game, sim::Browser::Firefox, Point{20, 40},
                                              1052 - 20 - 2 * kFrame, 700, kFrame);
    desktop.SetInvisibleBorder(host->Window(), kBorder);
    desktop.SetForegroundWindow(host->Window());
    StartZamfor(nullptr, Point{300, 200});
    desktop.SetInvisibleBorder(z->window, kBorder);
    ASSERT_EQ(WindowOverTheBoard(), z->window);
    WaitForMonitoring();
    ASSERT_TRUE(z->RunUntil([&] { return WindowOverTheBoard() == 0; }, 5000)) << "stepped aside";
    WindowRect seen, browserSeen, work;
    desktop.GetExtendedFrameBounds(z->window, seen);
    desktop.GetExtendedFrameBounds(host->Window(), browserSeen);
    desktop.GetMonitorInfoA(z->window, work);
    ASSERT_EQ(browserSeen.right, 1045);
    EXPECT_EQ(seen.top, 200) << "moved sideways";
    EXPECT_EQ(seen.left, browserSeen.right + 8) << "beside the whole browser, 8 pixels clear of what shows";
    EXPECT_LE(seen.right, work.right);
}

// Moved onto a monitor of another scale, Zamfor's window is resized from the
// corner it was put at (WM_DPICHANGED) and can reach over the game again: it
// is placed again at its new size, and play goes on. The game's monitor has
// a work area of its own, which the place keeps to.
TEST_F(Controller, ZamforSteppingAsideOntoAMonitorOfAnotherScaleStaysClearOfTheGame) {
    desktop.SetMonitorDpi(96);
    const WindowRect monitor{1280, 0, 3840, 1440}, work{1280, 0, 3840, 1400};
    desktop.AddSecondMonitor(monitor, 144, work);
    sim::SimOptions options;
    options.deviceScale = 150;
    options.interstitialPercent = 0;
    game = std::make_unique<sim::Game>(options);
    // Mostly on the second monitor, its left edge over the primary.
    host = std::make_unique<sim::DesktopHost>(desktop, *game, sim::Browser::Chrome, Point{1090, 380}, 1272, 900);
    desktop.SetForegroundWindow(host->Window());
    ASSERT_EQ(desktop.GetMonitorDpi(host->Window()), 144u);
    // Mostly on the primary, its right edge over the board.
    StartZamfor(nullptr, Point{1163, 300});
    ASSERT_EQ(desktop.GetMonitorDpi(z->window), 96u);
    ASSERT_EQ(WindowOverTheBoard(), z->window);
    WaitForMonitoring();
    ASSERT_TRUE(z->RunUntil([&] { return WindowOverTheBoard() == 0; }, 5000)) << "stepped aside";
    z->Run(1000);
    EXPECT_EQ(WindowOverTheBoard(), 0u);
    EXPECT_EQ(Status(), "Monitoring game...");
    WindowRect aside;
    desktop.GetWindowRect(z->window, aside);
    EXPECT_EQ(desktop.GetMonitorDpi(z->window), 144u);
    EXPECT_GT(aside.Width(), SimZamfor::kWindowWidth) << "at the second monitor's scale";
    EXPECT_TRUE(aside.left >= work.left && aside.top >= work.top && aside.right <= work.right &&
                aside.bottom <= work.bottom);

    game->SetBoard(TwoMoveBoard());
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return z->controller.GamesPlayed() == 1; }, 120'000)) << Status();
    EXPECT_EQ(Count(SimEvent::Kind::Pop), 2);
    ExpectNothingMisclicked();
}

TEST_F(Controller, ZamforPutBackOverTheGamePausesPlayAndSaysSo) {
    ShowGame();
    StartZamfor();
    WaitForMonitoring();
    WindowRect home;
    desktop.GetWindowRect(z->window, home);
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > 0; }, 60'000));
    // The player drags it over the game; it stays there.
    desktop.SetWindowPos(z->window, kHwndTop, 300, 200, 0, 0, kSwpNoSize | kSwpNoZOrder);
    ASSERT_NE(WindowOverTheBoard(), 0u);
    z->Run(600);
    const int pops = Count(SimEvent::Kind::Pop);
    z->Run(10'000);
    EXPECT_EQ(Status(), "Zamfor covers the game");
    EXPECT_TRUE(AutoPlayOn());
    EXPECT_EQ(Count(SimEvent::Kind::Pop), pops) << "paused";
    WindowRect there;
    desktop.GetWindowRect(z->window, there);
    EXPECT_EQ(there.left, 300);
    // Moved off again, play goes on by itself.
    desktop.SetWindowPos(z->window, kHwndTop, home.left, home.top, 0, 0, kSwpNoSize | kSwpNoZOrder);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > pops; }, 60'000));
    z->Run(600);
    EXPECT_EQ(Status(), "Playing...");
    ExpectNothingMisclicked();
}

// Whatever lies over the board while it is read: no board is made of the
// covered cells, nothing is clicked, and once it has gone the game is read
// and played as before.
enum class Cover { OtherProgram, ClickThroughOverlay, ZamforKeptOutOfCaptures, ZamforInCaptures };
struct CoverCase {
    const char* what;
    Cover cover;
    const char* status;
    bool boardRead;
    friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.what; }
};
struct CoveredBoard : Controller, ::testing::WithParamInterface<CoverCase> {};

TEST_P(CoveredBoard, IsNeverReadAsPartOfTheBoardNorClicked) {
    const CoverCase& c = GetParam();
    ShowGame();
    WindowId other = 0;
    if (c.cover == Cover::OtherProgram || c.cover == Cover::ClickThroughOverlay) {
        SimWindowSpec notes;
        notes.className = "Notepad";
        // Over the last five columns, clear of the anchor below the board.
        const Point from = CellOnScreen(0, 10), to = CellOnScreen(kRows - 1, kColumns - 1);
        notes.rect = WindowRect{from.x - 20, from.y - 30, to.x + 40, to.y + 20};
        notes.exStyle = kWsExTopmost;
        // A recorder's overlay: drawn over the game, yet no point hits it.
        if (c.cover == Cover::ClickThroughOverlay) {
            notes.className = "OverlayWindow";
            notes.exStyle |= kWsExLayered | kWsExTransparent;
            notes.background = Rgb(40, 40, 48);
        }
        other = desktop.CreateSimWindow(notes);
    } else {
        WindowRect browser;
        desktop.GetWindowRect(host->Window(), browser);
        desktop.SetWorkArea(browser);  // a browser that fills the monitor
        desktop.SetCaptureExclusionSupported(c.cover == Cover::ZamforKeptOutOfCaptures);
    }
    StartZamfor(nullptr, Point{300, 200});
    WatchReads();
    if (c.cover == Cover::ClickThroughOverlay)
        ASSERT_NE(TopLevelWindow(desktop, desktop.WindowFromPoint(CellOnScreen(5, 12))), other);
    else
        ASSERT_NE(WindowOverTheBoard(), 0u);
    ASSERT_TRUE(z->RunUntil([&] { return Status() == c.status; }, 20'000)) << Status();
    z->Run(1000);
    EXPECT_EQ(z->process.snapshot.balloons.size(), c.boardRead ? size_t(kCells) : 0u);
    EXPECT_EQ(z->process.reader.lastGrid.covered, !c.boardRead);
    EXPECT_EQ(refused > 0, !c.boardRead);
    EXPECT_EQ(misreads, 0);
    z->Press(kAutoPlayButton);
    z->Run(10'000);
    EXPECT_TRUE(AutoPlayOn());
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(Count(SimEvent::Kind::Pop), 0);
    ExpectNothingMisclicked();

    // The cover goes away.
    if (other)
        desktop.DestroyWindow(other);
    else
        desktop.SetWindowPos(z->window, kHwndTop, 900, 600, 0, 0, kSwpNoSize | kSwpNoZOrder);
    ASSERT_EQ(WindowOverTheBoard(), 0u);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > 0; }, 60'000));
    z->Run(600);
    EXPECT_EQ(Status(), "Playing...");
    EXPECT_GT(reads, 0);
    EXPECT_EQ(misreads, 0);
    ExpectNothingMisclicked();
}

INSTANTIATE_TEST_SUITE_P(
    Controller, CoveredBoard,
    ::testing::Values(
        CoverCase{"another program, always on top, over the right-hand columns", Cover::OtherProgram,
                  "Game is covered", false},
        CoverCase{"a click-through overlay over the right-hand columns, which only the picture shows",
                  Cover::ClickThroughOverlay, "Game is covered", false},
        CoverCase{"Zamfor with no room beside the game, kept out of captures", Cover::ZamforKeptOutOfCaptures,
                  "Zamfor covers the game", true},
        CoverCase{"Zamfor with no room beside the game, on a system that captures it", Cover::ZamforInCaptures,
                  "Zamfor covers the game", false}),
    [](const ::testing::TestParamInfo<CoverCase>& info) {
        switch (info.param.cover) {
            case Cover::OtherProgram: return std::string("AnotherProgram");
            case Cover::ClickThroughOverlay: return std::string("ClickThroughOverlay");
            case Cover::ZamforKeptOutOfCaptures: return std::string("ZamforKeptOutOfCaptures");
            default: return std::string("ZamforInCaptures");
        }
    });

TEST_F(Controller, AutoPlayWaitsWhileTheBugReportIsOpen) {
    ShowGame();
    StartZamfor();
    WaitForMonitoring();
    z->Press(kAutoPlayButton);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > 0; }, 60'000));
    // The user opens the report, which comes to the front, with its save dialog over the game.
    SimWindowSpec report;
    report.className = "libBRDlg";
    report.title = "Send Bug Report";
    report.rect = WindowRect{300, 300, 700, 600};
    const WindowId open = desktop.CreateSimWindow(report);
    SimWindowSpec save;
    save.className = "#32770";
    save.title = "Save As";
    save.owner = open;
    save.rect = WindowRect{200, 200, 650, 500};
    const WindowId chooser = desktop.CreateSimWindow(save);
    desktop.SetForegroundWindow(chooser);
    z->Run(1000);
    const int pops = Count(SimEvent::Kind::Pop);
    z->Run(20'000);
    EXPECT_EQ(Count(SimEvent::Kind::Pop), pops) << "paused";
    EXPECT_EQ(desktop.GetForegroundWindow(), chooser) << "the game was not pulled over the report";
    EXPECT_TRUE(AutoPlayOn());
    // Closed, play goes on by itself.
    desktop.DestroyWindow(chooser);
    desktop.DestroyWindow(open);
    ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) > pops; }, 60'000));
    ExpectNothingMisclicked();
}

// A display at 150 %, on a monitor left of the primary: whole games, every
// board read right and every click on its balloon.
TEST_F(Controller, PlaysWholeGamesAtADisplayScaleOnAMonitorLeftOfThePrimary) {
    PlayTwoGamesAt150Percent(5, 0, 0);
}

// The same on a 150 % monitor of known DPI, inside a frame that puts the
// page off the window corner's pixel grid: the panel and play-again screens
// between the games are found, and their buttons hit.
TEST_F(Controller, PlaysWholeGamesAtADisplayScaleInsideAThickFrame) {
    PlayTwoGamesAt150Percent(6, 144, 11);
}

// A browser keeps its window's size when the player changes the display's
// scale (or a remote session reconnects at another): the page then shows at
// the new scale in a window of the same size. One that Zamfor had sized to
// the game at the old scale is too small for it now, and is sized again.
TEST_F(Controller, ANewDisplayScaleInAWindowOfTheSameSizeIsFoundAndPlayed) {
    for (const bool maximised : {true, false}) {
        SCOPED_TRACE(maximised ? "maximised" : "sized by Zamfor");
        z.reset();
        host.reset();
        const WindowRect monitor{-2560, 0, 0, 1440};
        desktop.AddSecondMonitor(monitor, 96);
        sim::SimOptions options;
        options.seed = 3;
        options.interstitialPercent = 0;
        game = std::make_unique<sim::Game>(options);
        host = std::make_unique<sim::DesktopHost>(desktop, *game, sim::Browser::Chrome, Point{-2560, 0}, 1272, 1000);
        if (maximised) {
            // Zamfor leaves its size alone.
            desktop.SetWindowLongA(host->Window(), kGwlStyle,
                                   desktop.GetWindowLongA(host->Window(), kGwlStyle) | kWsMaximize);
        }
        desktop.SetForegroundWindow(host->Window());
        StartZamfor();
        WaitForMonitoring();
        EXPECT_NEAR(z->process.reader.pageScale, 1.0, 0.005);
        z->Run(3000);  // Chrome's page sized, where it is
        int misreads = 0, reads = 0;
        CountReads(reads, misreads);
        z->Press(kAutoPlayButton);
        ASSERT_TRUE(z->RunUntil([&] { return Count(SimEvent::Kind::Pop) >= 3; }, 60'000));
        WindowRect before, after;
        desktop.GetWindowRect(host->Window(), before);

        desktop.AddSecondMonitor(monitor, 144);
        host->SetDisplayScale(150);
        desktop.GetWindowRect(host->Window(), after);
        ASSERT_EQ(after, before);
        ASSERT_TRUE(z->RunUntil([&] { return z->controller.GamesPlayed() == 1; }, 600'000)) << Status();
        EXPECT_NEAR(z->process.reader.pageScale, 1.5, 0.005);
        EXPECT_GT(reads, 10);
        EXPECT_EQ(misreads, 0);
        ExpectNothingMisclicked();
    }
}

}  // namespace
}  // namespace zamfor
