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

    // The page shown for a display at scale per cent, its page area sized to the game.
    explicit Scene(sim::Screen shown, int scale = 100) {
        desktop.SetModuleFileName(std::string(ZAMFOR_SOURCE_DIR) + "/resources/Zamfor.exe");
        sim::SimOptions options;
        options.deviceScale = scale;
        game = sim::Game(options);
        game.ShowScreen(shown);
        host = std::make_unique<sim::DesktopHost>(desktop, game, sim::Browser::Chrome, Point{60, 40}, 848 * scale / 100,
                                                  600 * scale / 100);
        desktop.SetForegroundWindow(host->Window());
    }
    bool Locate() {
        for (int call = 0; call < 6; ++call)
            if (screen.LocateGameArea() && snapshot.screenState == BoardScreen) return true;
        return false;
    }
};

// A whole read of a located board screen: the snapshot, the markers, the grid.
// At the display scale given in per cent.
void BM_ReadBoard(benchmark::State& state) {
    Scene scene(sim::Screen::Board, int(state.range(0)));
    if (!scene.Locate()) state.SkipWithError("the game was not found");
    for (auto _ : state) benchmark::DoNotOptimize(scene.screen.ReadBoard());
}
BENCHMARK(BM_ReadBoard)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// The snapshot alone, to tell what the read adds to it.
void BM_WindowSnapshot(benchmark::State& state) {
    Scene scene(sim::Screen::Board);
    for (auto _ : state) benchmark::DoNotOptimize(scene.imaging.TakeWindowSnapshot(scene.host->Window()));
}
BENCHMARK(BM_WindowSnapshot)->Unit(benchmark::kMicrosecond);

// One call of the search while the game is not yet located (the window shows
// only the site), averaged over the six phases.
// only the site), averaged over the six phases, at the display scale given in
// per cent once the reader knows it.
void BM_LocateBeforeFound(benchmark::State& state) {
    Scene scene(sim::Screen::HomeOnly, int(state.range(0)));
    scene.screen.LocateGameArea();  // the first look finds the scale
    for (auto _ : state) {
        scene.state.areaFound = false;
        benchmark::DoNotOptimize(scene.screen.LocateGameArea());
    }
}
BENCHMARK(BM_LocateBeforeFound)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// The look that finds the page's scale (from the board's grid, else the home
// icon), at the scale given in per cent, from a reader that knows none.
void BM_LocateFindsTheScale(benchmark::State& state) {
    Scene scene(state.range(1) ? sim::Screen::Board : sim::Screen::HomeOnly, int(state.range(0)));
    scene.screen.LocateGameArea();  // the cell layout file read once
    const ReaderState fresh = [&] {
        ReaderState s;
        s.primaryLayout = scene.state.primaryLayout;
        s.shiftedLayout = scene.state.shiftedLayout;
        return s;
    }();
    for (auto _ : state) {
        scene.state = fresh;
        benchmark::DoNotOptimize(scene.screen.LocateGameArea());
        if (scene.state.pageScale == 1.0) state.SkipWithError("the scale was not found");
    }
}
BENCHMARK(BM_LocateFindsTheScale)->Args({150, 1})->Args({150, 0})->Unit(benchmark::kMicrosecond);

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
