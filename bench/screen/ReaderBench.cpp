// What one look at the game costs the reader, on the simulated desktop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>

#include "DesktopHost.h"
#include "Game.h"
#include "platform/sim/SimDesktop.h"
#include "look/CellLayoutFile.h"
#include "screen/GameScreen.h"
#include "screen/ScaleSearch.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

struct Scene {
    SimDesktop desktop{1920, 1440};  // room for the game at 200 %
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
BENCHMARK(BM_ReadBoard)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// The snapshot alone, to tell what the read adds to it.
void BM_WindowSnapshot(benchmark::State& state) {
    Scene scene(sim::Screen::Board);
    for (auto _ : state) benchmark::DoNotOptimize(scene.imaging.TakeWindowSnapshot(scene.host->Window()));
}
BENCHMARK(BM_WindowSnapshot)->Unit(benchmark::kMicrosecond);

// One call of the search while the game is not yet located (the window shows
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
BENCHMARK(BM_LocateBeforeFound)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_LocateFindsTheScale)->Args({150, 1})->Args({150, 0})->Args({200, 0})->Unit(benchmark::kMicrosecond);

// The look at the home icon alone, on a window's capture, at the scale given
// in per cent: every scale in steps, then every fifth of a per cent near the best.
void BM_IconScale(benchmark::State& state) {
    Scene scene(sim::Screen::HomeOnly, int(state.range(0)));
    WindowRect r;
    scene.desktop.GetWindowRect(scene.host->Window(), r);
    PixelImage window;
    scene.desktop.CaptureScreen(AsInclusive(r), window);
    for (auto _ : state) {
        const double scale = IconScale(window, scene.imaging, 988, 45, 15);
        if (std::abs(scale * 100 - double(state.range(0))) > 3) {
            state.SkipWithError(("the icon was found at " + std::to_string(scale)).c_str());
            break;
        }
    }
}
BENCHMARK(BM_IconScale)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ParseShippedCellLayout(benchmark::State& state) {
    std::ifstream in(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        std::istringstream file(text);
        benchmark::DoNotOptimize(ParseCellLayout(file));
    }
}
BENCHMARK(BM_ParseShippedCellLayout)->Unit(benchmark::kMicrosecond);

// The console's table, then each scale's time against 100 % of the same run
// (the medians where the run repeats), so that a change shows at a glance.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate ? run.aggregate_name != "median" : repeated_) continue;
            // "BM_ReadBoard/150" -> "BM_ReadBoard" and 150.
            const std::string name = run.run_name.str();
            const size_t slash = name.find('/');
            if (slash == std::string::npos) continue;
            const std::string rest = name.substr(slash + 1);
            const size_t end = rest.find('/');
            if (end != std::string::npos) continue;  // more than a scale
            cpu_[name.substr(0, slash)][std::stoi(rest)] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nCPU time against 100 %% of this run:\n");
        for (const auto& [name, byScale] : cpu_) {
            const auto full = byScale.find(100);
            if (full == byScale.end() || full->second <= 0) continue;
            for (const auto& [scale, cpu] : byScale)
                if (scale != 100) std::printf("  %-24s %3d %%: %5.2f x\n", name.c_str(), scale, cpu / full->second);
        }
    }
    bool repeated_ = false;

private:
    std::map<std::string, std::map<int, double>> cpu_;
};

}  // namespace
}  // namespace zamfor

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    zamfor::RatioReporter reporter;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions=", 0) == 0 && std::string(argv[i]) != "--benchmark_repetitions=1")
            reporter.repeated_ = true;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
