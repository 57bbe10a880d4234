// Capture and search costs of one look at the game, on the simulated desktop.
#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "imaging/Imaging.h"
#include "imaging/SearchEngines.h"
#include "platform/sim/SimDesktop.h"
#include "sim/Game.h"
#include "sim/PageLayout.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"

namespace zamfor {
namespace {

// A page-like picture: flat panels of a few dozen colours with mild noise,
// the kind of background the first search for the game walks over.
PixelImage PageLike(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    PixelImage image(w, h);
    for (int k = 0; k < 60; ++k) {
        const int x = int(rng() % w), y = int(rng() % h);
        image.FillRect(Rect{x, y, x + 20 + int(rng() % 150), y + 10 + int(rng() % 90)}, rng() & 0xFFFFFF);
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* p = image.Row(y);
        for (int i = 0; i < 3 * w; ++i) p[i] = uint8_t(std::clamp(int(p[i]) + int(rng() % 9) - 4, 0, 255));
    }
    return image;
}

// A 19 x 19 green left-pointing triangle with a dark outline on grey.
PixelImage Triangle() {
    PixelImage t(19, 19, Rgb(128, 128, 128));
    for (int y = 2; y <= 16; ++y) {
        const int half = y <= 9 ? y - 2 : 16 - y;
        for (int x = 15 - 2 * half; x <= 15; ++x) t.SetPixel(x, y, Rgb(40, 220, 40));
        t.SetPixel(15 - 2 * half, y, Rgb(20, 40, 20));
    }
    return t;
}

class Page : public SimWindow {
public:
    explicit Page(PixelImage p) : picture_(std::move(p)) {}
    void Paint(WindowCanvas& c) override { c.Blit(picture_, 0, 0); }

private:
    PixelImage picture_;
};

struct Scene {
    SimDesktop desktop{1920, 1080};
    Imaging imaging{desktop};
    WindowId window;
    Scene() {
        SimWindowSpec desc;
        desc.className = "Chrome_WidgetWin_1";
        desc.title = "Game";
        desc.rect = WindowRect{100, 100, 949, 799};  // the snapshot is 850 x 700
        window = desktop.CreateSimWindow(desc, std::make_shared<Page>(PageLike(850, 700, 1)));
    }
};

void BM_WindowSnapshot850x700(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.imaging.TakeWindowSnapshot(scene.window);
        benchmark::DoNotOptimize(scene.imaging.WindowSnapshot().Bits());
    }
}
BENCHMARK(BM_WindowSnapshot850x700);

// The same with the page drawn anew each time, as after a move in the game.
void BM_WindowSnapshot850x700Repainted(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.desktop.Invalidate();
        scene.imaging.TakeWindowSnapshot(scene.window);
        benchmark::DoNotOptimize(scene.imaging.WindowSnapshot().Bits());
    }
}
BENCHMARK(BM_WindowSnapshot850x700Repainted);

void BM_CropFromSnapshot(benchmark::State& state) {
    Scene scene;
    scene.imaging.TakeWindowSnapshot(scene.window);
    const int w = int(state.range(0)), h = int(state.range(1));
    PixelImage out;
    for (auto _ : state) {
        scene.imaging.CaptureWindowRect(scene.window, Rect{400, 350, 400 + w - 1, 350 + h - 1}, out);
        benchmark::DoNotOptimize(out.Bits());
    }
}
BENCHMARK(BM_CropFromSnapshot)->Args({15, 15})->Args({51, 51})->Args({424, 300});

template <bool kPlain>
void SearchNoMatch(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const PixelImage hay = PageLike(w, h, 7);
    const PixelImage templ = Triangle();
    Point p;
    if (FindBitmapLoose(hay, templ, p, 15, 55)) state.SkipWithError("the haystack holds a match");
    for (auto _ : state) {
        const bool found = kPlain ? detail::FindBitmapLoosePlain(hay, templ, p, 15, 55)
                                  : FindBitmapLoose(hay, templ, p, 15, 55);
        benchmark::DoNotOptimize(found);
    }
}
void BM_FindBitmapLooseNoMatch(benchmark::State& state) { SearchNoMatch<false>(state); }
void BM_FindBitmapLoosePlainNoMatch(benchmark::State& state) { SearchNoMatch<true>(state); }
BENCHMARK(BM_FindBitmapLooseNoMatch)->Args({424, 300})->Args({51, 51});
BENCHMARK(BM_FindBitmapLoosePlainNoMatch)->Args({424, 300})->Args({51, 51});

// The search around the last match: the anchor sits in the middle of 51 x 51.
void BM_FindBitmapLoose51x51Match(benchmark::State& state) {
    PixelImage hay = PageLike(51, 51, 9);
    const PixelImage templ = Triangle();
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19; ++x) hay.SetPixel(16 + x, 16 + y, templ.GetPixel(x, y));
    Point p;
    for (auto _ : state) benchmark::DoNotOptimize(FindBitmapLoose(hay, templ, p, 15, 55));
}
BENCHMARK(BM_FindBitmapLoose51x51Match);

// A render of a screen of the simulated game, at the minimum page layout.
const PixelImage& ScreenRender(sim::Screen screen) {
    static std::map<sim::Screen, PixelImage> pages;
    auto it = pages.find(screen);
    if (it == pages.end()) {
        sim::Game game;
        game.ShowScreen(screen);
        it = pages.emplace(screen, sim::ToPixelImage(sim::RenderViewport(game, sim::kPageWidth, sim::kPageHeight))).first;
    }
    return it->second;
}

// Which engine runs a search: the dispatcher as the reader calls it (and
// kept from AVX2), or one engine alone.
enum Engine { kAsCalled, kNoAvx2, kMatchBits, kByteLanes, kPlain };

// False in `fits` when the engine cannot take the search.
bool Search(Engine engine, const PixelImage& hay, const PixelImage& templ, Point& p, int percentage, int tolerance,
            bool& fits) {
    fits = true;
    const int32_t allowance = MismatchAllowance(percentage, templ.Width() * templ.Height());
    switch (engine) {
        case kAsCalled: return FindBitmapLoose(hay, templ, p, percentage, tolerance);
        case kNoAvx2: return detail::FindBitmapLooseFast(hay, templ, p, percentage, tolerance, false);
        case kMatchBits: return detail::FindWithMatchBits(hay, templ, p, allowance, tolerance, detail::CpuHasAvx2(), fits);
        case kByteLanes:
            fits = allowance >= 0 && allowance < 255 && tolerance >= 0 && tolerance < 255;
            return fits && detail::FindWithByteLanes(hay, templ, p, allowance, tolerance, detail::CpuHasAvx2());
        case kPlain: break;
    }
    return detail::FindBitmapLoosePlain(hay, templ, p, percentage, tolerance);
}

// One search of the reader's on a screen render. Arguments: screen, resource
// id, search rectangle in page coordinates, tolerance, percentage.
template <Engine kEngine>
void SearchScreen(benchmark::State& state) {
    const auto screen = sim::Screen(state.range(0));
    const PixelImage templ = SimDesktop().LoadBitmapA(uint16_t(state.range(1)));
    const Rect area{int(state.range(2)), int(state.range(3)), int(state.range(4)), int(state.range(5))};
    const int tolerance = int(state.range(6)), percentage = int(state.range(7));
    if (templ.IsEmpty()) {
        state.SkipWithError("no reference bitmap");
        return;
    }
    PixelImage hay;
    CropBitmap(ScreenRender(screen), area, hay);
    Point p;
    bool fits = true;
    const bool found = Search(kEngine, hay, templ, p, percentage, tolerance, fits);
    if (!fits) {
        state.SkipWithError("the engine does not take this template");
        return;
    }
    state.SetLabel(found ? "found at " + std::to_string(p.x) + "," + std::to_string(p.y) : "not found");
    for (auto _ : state) benchmark::DoNotOptimize(Search(kEngine, hay, templ, p, percentage, tolerance, fits));
}

// The reader's searches, with the tolerances and percentages of its tables.
// The first search for the game looks for the panel corner (239) and the
// wooden frame (236) in the bottom-left quarter of the page and for the
// triangles (169, 168, 243, 242) in the bottom-right one; on the board screen
// the first triangle is there. The markers are searched in their rectangles
// around the screen's anchor: the triangle (600, 560) on the board screens,
// the panel's corner (260, 470), the frame's bolt (200, 460), and the home
// icon (818, 110) on the interstitial pages; the home icon itself in a strip
// along the page's right edge.
void ReaderSearches(benchmark::internal::Benchmark* b) {
    const int board = int(sim::Screen::Board), end = int(sim::Screen::BoardEnd);
    const int cleared = int(sim::Screen::BoardCleared), panel = int(sim::Screen::Panel);
    const int playAgain = int(sim::Screen::PlayAgain), cont = int(sim::Screen::Continue);
    const int contGame = int(sim::Screen::ContinueGame), back = int(sim::Screen::BackToGame);
    const int home = int(sim::Screen::HomeOnly);
    b->ArgNames({"screen", "id", "l", "t", "r", "b", "tol", "pct"})
        // the first search: quarters of the page
        ->Args({board, 239, 0, 300, 423, 599, 45, 5})
        ->Args({board, 236, 0, 300, 423, 599, 45, 10})
        ->Args({board, 169, 424, 300, 847, 599, 55, 15})
        ->Args({board, 168, 424, 300, 847, 599, 55, 15})
        ->Args({board, 243, 424, 300, 847, 599, 55, 15})
        ->Args({board, 242, 424, 300, 847, 599, 55, 15})
        ->Args({home, 988, 788, 0, 847, 599, 45, 15})
        // markers
        ->Args({cont, 987, 265, 400, 583, 599, 55, 20})
        ->Args({contGame, 234, 209, 50, 635, 293, 55, 20})
        ->Args({back, 989, 209, 50, 635, 293, 55, 20})
        ->Args({panel, 240, 385, 415, 456, 447, 55, 10})
        ->Args({playAgain, 237, 383, 456, 523, 494, 75, 20})
        ->Args({playAgain, 238, 383, 456, 523, 494, 75, 20})
        ->Args({cleared, 181, 145, 361, 219, 394, 55, 10})
        ->Args({board, 181, 145, 361, 219, 394, 55, 10})
        ->Args({end, 229, 114, 365, 229, 397, 55, 10})
        ->Args({board, 184, 660, 368, 704, 413, 45, 10})
        ->Args({board, 183, 669, 431, 702, 479, 45, 10});
}
void BM_ReaderSearch(benchmark::State& state) { SearchScreen<kAsCalled>(state); }
void BM_ReaderSearchNoAvx2(benchmark::State& state) { SearchScreen<kNoAvx2>(state); }
void BM_ReaderSearchMatchBits(benchmark::State& state) { SearchScreen<kMatchBits>(state); }
void BM_ReaderSearchByteLanes(benchmark::State& state) { SearchScreen<kByteLanes>(state); }
void BM_ReaderSearchPlain(benchmark::State& state) { SearchScreen<kPlain>(state); }
BENCHMARK(BM_ReaderSearch)->Apply(ReaderSearches);
BENCHMARK(BM_ReaderSearchNoAvx2)->Apply(ReaderSearches);
BENCHMARK(BM_ReaderSearchMatchBits)->Apply(ReaderSearches);
BENCHMARK(BM_ReaderSearchByteLanes)->Apply(ReaderSearches);
BENCHMARK(BM_ReaderSearchPlain)->Apply(ReaderSearches);

void BM_CountColourPixels15x15(benchmark::State& state) {
    const PixelImage cell = PageLike(15, 15, 3);
    for (auto _ : state) benchmark::DoNotOptimize(CountColourPixels(cell, Rgb(200, 40, 40), 30));
}
BENCHMARK(BM_CountColourPixels15x15);

}  // namespace
}  // namespace zamfor
