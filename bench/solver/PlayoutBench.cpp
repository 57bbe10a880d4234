// One random playout of a full random board, on the playouts' bit board (the
// path the processor gets, then each path it has) and on the readable
// primitives, for comparison.
#include <benchmark/benchmark.h>

#include <random>

#include "solver/Board.h"
#include "solver/FastBoard.h"

namespace zamfor {
namespace {

Board RandomFullBoard(uint32_t seed) {
    std::mt19937 gen(seed);
    Board b(150);
    for (balloon& c : b) c.colour = int(gen() % 5) + 1;
    return b;
}

void FastPlayouts(benchmark::State& st, BitPath path) {
    if (!CpuHasBitPath(path)) {
        st.SkipWithError("the processor lacks this path");
        return;
    }
    const FastBoard start(RandomFullBoard(1), path);
    Rng rng(42);
    const std::atomic<bool> abort{false};
    std::vector<int> cells;
    cells.reserve(150);
    int64_t pops = 0;
    for (auto _ : st) {
        FastBoard work = start;
        cells.clear();
        work.PlayOut(rng, cells, abort);
        pops += int64_t(cells.size());
        benchmark::DoNotOptimize(work.Count());
    }
    st.counters["pops_per_playout"] = benchmark::Counter(double(pops) / double(st.iterations()));
    st.counters["playouts_per_s"] = benchmark::Counter(double(st.iterations()), benchmark::Counter::kIsRate);
    st.SetLabel(BitPathName(path));
}

void BM_FastPlayout(benchmark::State& st) { FastPlayouts(st, BestBitPath()); }
BENCHMARK(BM_FastPlayout);

void BM_FastPlayoutPath(benchmark::State& st) { FastPlayouts(st, BitPath(st.range(0))); }
BENCHMARK(BM_FastPlayoutPath)->DenseRange(0, int(std::size(kBitPaths)) - 1);

void BM_ReferencePlayout(benchmark::State& st) {
    const Board start = RandomFullBoard(1);
    std::mt19937 gen(42);
    for (auto _ : st) {
        Board work = start;
        for (int groups = CountGroups(work); groups > 0; groups = CountGroups(work)) {
            const int cell = NthGroupCell(work, int(gen() % groups) + 1);
            GroupSize(work, cell, true);
            Collapse(work);
        }
        benchmark::DoNotOptimize(CountBalloons(work));
    }
}
BENCHMARK(BM_ReferencePlayout);

}  // namespace
}  // namespace zamfor
