// Capture and search costs of one look at the game, on the simulated desktop.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"
#include "imaging/Imaging.h"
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
        benchmark::DoNotOptimize(scene.imaging.windowSnapshot.Bits());
    }
}
BENCHMARK(BM_WindowSnapshot850x700);

// The same with the page drawn anew each time, as after a move in the game.
void BM_WindowSnapshot850x700Repainted(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.desktop.Invalidate();
        scene.imaging.TakeWindowSnapshot(scene.window);
        benchmark::DoNotOptimize(scene.imaging.windowSnapshot.Bits());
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

// The first search for the game on a real render of the board screen: the
// panel corner and the wooden frame in the bottom-left quarter of the page
// (absent from this screen), the triangles in the bottom-right quarter (the
// first of them is the one drawn), with the tolerances and percentages of
// the reader's table. Arguments: resource id, quarter (0 left, 1 right),
// tolerance, percentage.
const PixelImage& BoardRender() {
    static const PixelImage page = [] {
        sim::Game game;
        game.ShowScreen(sim::Screen::Board);
        return sim::ToPixelImage(sim::RenderViewport(game, sim::kPageWidth, sim::kPageHeight));
    }();
    return page;
}

template <bool kPlain>
void SearchRender(benchmark::State& state) {
    const int id = int(state.range(0)), right = int(state.range(1));
    const int tolerance = int(state.range(2)), percentage = int(state.range(3));
    const PixelImage templ = SimDesktop().LoadBitmapA(uint16_t(id));
    if (templ.IsEmpty()) {
        state.SkipWithError("no reference bitmap");
        return;
    }
    const int w = sim::kPageWidth / 2, h = sim::kPageHeight / 2;
    PixelImage quarter;
    CropBitmap(BoardRender(), Rect{right * w, h, right * w + w - 1, 2 * h - 1}, quarter);
    Point p;
    const bool found = FindBitmapLoose(quarter, templ, p, percentage, tolerance);
    state.SetLabel(found ? "found at " + std::to_string(p.x) + "," + std::to_string(p.y) : "not found");
    for (auto _ : state) {
        const bool f = kPlain ? detail::FindBitmapLoosePlain(quarter, templ, p, percentage, tolerance)
                              : FindBitmapLoose(quarter, templ, p, percentage, tolerance);
        benchmark::DoNotOptimize(f);
    }
}
void BM_FindResourceInBoardRender(benchmark::State& state) { SearchRender<false>(state); }
void BM_FindResourceInBoardRenderPlain(benchmark::State& state) { SearchRender<true>(state); }
BENCHMARK(BM_FindResourceInBoardRender)
    ->Args({239, 0, 45, 5})
    ->Args({236, 0, 45, 10})
    ->Args({169, 1, 55, 15})
    ->Args({168, 1, 55, 15})
    ->Args({243, 1, 55, 15})
    ->Args({242, 1, 55, 15});
BENCHMARK(BM_FindResourceInBoardRenderPlain)->Args({239, 0, 45, 5})->Args({169, 1, 55, 15});

void BM_CountColourPixels15x15(benchmark::State& state) {
    const PixelImage cell = PageLike(15, 15, 3);
    for (auto _ : state) benchmark::DoNotOptimize(CountColourPixels(cell, Rgb(200, 40, 40), 30));
}
BENCHMARK(BM_CountColourPixels15x15);

}  // namespace
}  // namespace zamfor
