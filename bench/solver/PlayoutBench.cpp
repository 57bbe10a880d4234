// One random playout of a full random board, on the playouts' bit board and
// on the readable primitives, for comparison.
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

void BM_FastPlayout(benchmark::State& st) {
    const FastBoard start(RandomFullBoard(1));
    Rng rng(42);
    int64_t pops = 0;
    for (auto _ : st) {
        FastBoard work = start;
        Bits g;
        int cell;
        while (work.RandomGroup(rng, g, cell)) {
            work.Pop(g);
            ++pops;
        }
        benchmark::DoNotOptimize(work.Count());
    }
    st.counters["pops_per_playout"] = benchmark::Counter(double(pops) / double(st.iterations()));
}
BENCHMARK(BM_FastPlayout);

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
