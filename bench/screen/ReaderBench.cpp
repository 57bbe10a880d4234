// What one look at the game costs the reader, on the simulated desktop.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>

#include "DesktopHost.h"
#include "Game.h"
#include "platform/sim/SimDesktop.h"
#include "screen/CellLayoutFile.h"
#include "screen/GameScreen.h"

namespace zamfor {
namespace {

struct Scene {
    SimDesktop desktop{1920, 1080};
    sim::Game game;
    std::unique_ptr<sim::DesktopHost> host;
    Imaging imaging{desktop};
    BoardSnapshot snapshot;
    ReaderState state;
    Settings settings;
    ControllerFlags flags;
    NoSolverLink solver;
    GameScreen screen{{desktop, imaging, snapshot, state, settings, flags, solver}};

    explicit Scene(sim::Screen shown) {
        desktop.SetModuleFileName(std::string(ZAMFOR_SOURCE_DIR) + "/resources/Zamfor.exe");
        game.ShowScreen(shown);
        host = std::make_unique<sim::DesktopHost>(desktop, game);
        desktop.SetForegroundWindow(host->Window());
    }
    bool Locate() {
        for (int call = 0; call < 6; ++call)
            if (screen.LocateGameArea() && snapshot.screenState == BoardScreen) return true;
        return false;
    }
};

// A whole read of a located board screen: the snapshot, the markers, the grid.
void BM_ReadBoard(benchmark::State& state) {
    Scene scene(sim::Screen::Board);
    if (!scene.Locate()) state.SkipWithError("the game was not found");
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadBoard());
}
BENCHMARK(BM_ReadBoard)->Unit(benchmark::kMicrosecond);

// The snapshot alone, to tell what the read adds to it.
void BM_WindowSnapshot(benchmark::State& state) {
    Scene scene(sim::Screen::Board);
    for (auto _ : state) benchmark::DoNotOptimize(scene.imaging.TakeWindowSnapshot(scene.host->Window()));
}
BENCHMARK(BM_WindowSnapshot)->Unit(benchmark::kMicrosecond);

// One call of the search while the game is not yet located (the window shows
// only the site), averaged over the six phases.
void BM_LocateBeforeFound(benchmark::State& state) {
    Scene scene(sim::Screen::HomeOnly);
    for (auto _ : state) {
        scene.state.areaFound = false;
        benchmark::DoNotOptimize(scene.screen.LocateGameArea());
    }
}
BENCHMARK(BM_LocateBeforeFound)->Unit(benchmark::kMicrosecond);

void BM_ParseShippedCellLayout(benchmark::State& state) {
    std::ifstream in(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::istringstream file(text);
        benchmark::DoNotOptimize(ParseCellLayout(file));
    }
}
BENCHMARK(BM_ParseShippedCellLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zamfor
