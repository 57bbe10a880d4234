// zamfor-tool play: Zamfor plays the simulated game headless, as a user
// would have it play: the real play controller, reader and solver on the
// simulated desktop, AutoPlay pressed with the mouse, Play Again on.
#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <string>

#include "Command.h"
#include "PlayDesktop.h"
#include "PlayOptions.h"
#include "HandPlay.h"
#include "ToolLook.h"
#include "controller/sim/SimZamfor.h"
#include "look/LookFiles.h"
#include "platform/Files.h"
#include "sim/Game.h"
#include "sim/Record.h"
#include "BuildPaths.h"

namespace zamfor::tool {
namespace {

using sim::SimEvent;

int CountEvents(const sim::Game& game, SimEvent::Kind kind) {
    return int(std::count_if(game.Events().begin(), game.Events().end(), [&](const SimEvent& e) { return e.kind == kind; }));
}

// Zamfor learns the game's look while one game is played by hand, saves it
// into folder and reads with it from then on; what happened is said.
bool LearnByHand(PlayDesktop& scene, SimZamfor& z, const std::string& folder) {
    // Until Zamfor says what it makes of the game.
    z.RunUntil([&] {
        const std::string& status = z.panes.text[kStatusPane];
        return status.rfind("Game not recognised", 0) == 0 || status == "Monitoring game...";
    }, 20'000);
    std::printf("status before learning: %s\n", z.panes.text[kStatusPane].c_str());
    z.OpenLearning();
    const size_t inputs = z.desktop.SentInputs().size();
    const bool played = PlayOneGameByHand(scene, z);
    const std::vector<LearnItem> items = z.learner->Items();
    for (const LearnItem& item : items)
        std::printf("%s: %s\n", item.what.c_str(),
                    item.state == LearnState::LearntNow ? "learnt now" : item.state == LearnState::Missing ? "missing" : "built in");
    for (const std::string& note : z.learner->Notes()) std::printf("learning: %s\n", note.c_str());
    std::printf("next: %s\n", z.learner->NextStep().c_str());
    std::printf("Zamfor's input while learning: %zu\n", z.desktop.SentInputs().size() - inputs);
    std::string error;
    const bool saved = SaveLook(z.learner->Learnt(), folder, error);
    z.CloseLearning();
    if (!played || !saved) {
        std::fprintf(stderr, "error: %s\n", !played ? "the game played by hand did not reach the next board" : error.c_str());
        return false;
    }
    LookLoad load = LoadLook(folder);
    for (const std::string& refused : load.refused) std::fprintf(stderr, "%s\n", refused.c_str());
    z.game.UseLook(std::make_shared<const Look>(std::move(load.look)));
    return true;
}

int Play(const std::vector<std::string>& args) {
    PlayOptions o;
    std::string error;
    if (!ParsePlayOptions(args, o, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return kExitUsage;
    }
    // As PoppitSim.exe does: one JSON object per event, appended.
    std::ofstream recordFile;
    if (!o.host.record.empty()) {
        recordFile = OutputFile(o.host.record, std::ios::binary | std::ios::app);
        if (!recordFile) {
            std::fprintf(stderr, "error: cannot open '%s'\n", o.host.record.c_str());
            return kExitFailure;
        }
    }
    const auto started = std::chrono::steady_clock::now();

    PlayDesktop scene(o.host, o.secondMonitor);
    SimDesktop& desktop = scene.desktop;
    sim::Game& game = scene.game;
    if (recordFile.is_open()) {
        const auto write = [&recordFile](const SimEvent& e) { recordFile << sim::ToJson(e) << std::endl; };
        for (const SimEvent& e : game.Events()) write(e);  // the first game's start
        game.onEvent = write;
    }

    SimZamfor z(desktop, scene.zamforAt);
    z.process.imaging.SetLook(LoadToolLook(o.look));
    SetCellLayouts(z.process.reader, CellRectsToRead(z.process.imaging.GetLook(), ZAMFOR_DEFAULT_BPS));
    Settings& settings = z.process.settings;
    settings.PlaySpeed = int(o.speed);
    settings.numbersolve = int(o.numbersolve);
    settings.bsuperpops = o.superpops;
    settings.alwayspow = o.alwayspow;
    settings.AlwaysPlayAgain = true;
    if (o.playoutsPerMove > 0)
        z.SearchByPlayouts(uint32_t(o.playoutsPerMove), o.host.game.seed * 1000003u);
    else
        z.engine.State().timeLimitOverrideMs = uint32_t(o.msPerMove);
    z.Start();
    desktop.SetForegroundWindow(scene.host.Window());  // the user looks at the game

    // Every read that took the board screen for what it is, once the balloons
    // have settled, is checked against the true board. (Just after a screen
    // change the reader may not know the screen yet; that is no misread.)
    int reads = 0, misreads = 0;
    z.display.onBoard = [&](const std::string&) {
        if (game.CurrentScreen() != sim::Screen::Board || game.Rising() || game.Loading() ||
            z.process.snapshot.screenState != BoardScreen)
            return;
        ++reads;
        const Board& read = z.process.snapshot.balloons;
        bool differs = read.size() != size_t(kCells);
        for (int k = 0; !differs && k < kCells; ++k)
            differs = read[size_t(k)].colour != game.CurrentBoard().At(RowOf(k), ColumnOf(k));
        misreads += differs;
    };

    if (!o.learn.empty() && !LearnByHand(scene, z, o.learn)) return kExitFailure;
    if (!z.RunUntil([&] { return z.panes.text[kStatusPane] == "Monitoring game..."; }, 30'000)) {
        std::fprintf(stderr, "error: Zamfor did not find the game (status \"%s\")\n", z.panes.text[kStatusPane].c_str());
        return kExitFailure;
    }
    z.Press(kAutoPlayButton);

    const int wanted = int(o.games);
    // The game played while learning is not Zamfor's.
    const int byHand = CountEvents(game, SimEvent::Kind::GameOver);
    const int clearedByHand = CountEvents(game, SimEvent::Kind::BoardCleared);
    int shown = -1, shownLeft = -1;
    bool stalled = false;
    uint32_t quietSince = desktop.GetTickCount();
    for (;;) {
        const int over = CountEvents(game, SimEvent::Kind::GameOver) - byHand;
        // The last game counts once its game-over screen has been read.
        if (over >= wanted && z.controller.GamesPlayed() >= wanted) break;
        const int left = game.CurrentBoard().CountBalloons();
        if (over != shown || left != shownLeft) {
            std::fprintf(stderr, "\rgame %d of %d: %3d balloons left ", std::min(over + 1, wanted), wanted, left);
            std::fflush(stderr);
            shown = over;
            shownLeft = left;
        }
        z.RunUntil([&] { return CountEvents(game, SimEvent::Kind::GameOver) - byHand != over; }, 10'000);
        // Ten minutes of play without a game ending: something is stuck.
        if (CountEvents(game, SimEvent::Kind::GameOver) - byHand != over) quietSince = desktop.GetTickCount();
        if (desktop.GetTickCount() - quietSince > 600'000 || !z.process.flags.autoPlayOn) {
            stalled = true;
            break;
        }
    }
    if (z.process.flags.autoPlayOn) z.Press(kAutoPlayButton);
    std::fprintf(stderr, "\n");

    int games = 0, leftSum = 0, skip = byHand;
    for (const SimEvent& e : game.Events())
        if (e.kind == SimEvent::Kind::GameOver && skip-- <= 0) {
            ++games;
            leftSum += e.left;
        }
    const int cleared = CountEvents(game, SimEvent::Kind::BoardCleared) - clearedByHand;
    const int misclicks = CountEvents(game, SimEvent::Kind::Miss) + CountEvents(game, SimEvent::Kind::PowerupMissed);
    const double meanLeft = games ? double(leftSum) / games : 0.0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double gameSeconds = (desktop.GetTickCount() - 100000u) / 1000.0;
    // Every event with its time on the game's clock: two runs that played the same games agree.
    uint64_t record = kHashStart;
    for (const SimEvent& e : game.Events()) record = Hash(record, sim::ToJson(e));

    std::printf("games played %d, boards cleared %d, mean balloons left %.2f\n", games, cleared, meanLeft);
    std::printf("misclicks %d, misreads %d of %d board readings\n", misclicks, misreads, reads);
    std::printf("game record hash %016" PRIx64 "\n", record);
    std::printf("counted by Zamfor: \"%s\", \"%s\"\n", z.panes.text[kGamesPane].c_str(), z.panes.text[kPerfectPane].c_str());
    std::printf("time: %.1f s real (%.1f s waiting for searches), %.1f s of play on the game's clock\n", seconds,
                z.searchWaitSeconds, gameSeconds);
    if (o.json)
        std::printf("{\"games\": %d, \"cleared\": %d, \"mean_left\": %.2f, \"misclicks\": %d, \"misreads\": %d, "
                    "\"games_counted\": %d, \"perfect_counted\": %d, \"record\": \"%016" PRIx64 "\", \"seconds\": %.1f}\n",
                    games, cleared, meanLeft, misclicks, misreads, z.controller.GamesPlayed(),
                    z.controller.PerfectGames(), record, seconds);
    if (stalled) {
        std::fprintf(stderr, "error: automatic play stopped or stalled after %d games\n", games);
        return kExitFailure;
    }
    return kExitOk;
}

const ToolCommand kPlay(
    "play",
    "play [--games N] [--speed P] [--numbersolve N] [--superpops] [--alwayspow] [--look DIR] [--learn DIR]\n"
    "       [--ms-per-move M | --playouts-per-move N] [--json] [--monitor primary|second]\n"
    "       [any PoppitSim option: --seed, --noise, --shifted, --zoom, --triangle, --art,\n"
    "        --browser, --interstitials, --loading, --rise, --button-delay, --scale, --stretched,\n"
    "        --brightness, --gamma, --rgb565, --infobar, --screen, --pos, --page, --record]",
    Play);

}  // namespace
}  // namespace zamfor::tool
