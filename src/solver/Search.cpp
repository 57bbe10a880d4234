#include "solver/Search.h"

#include <chrono>
#include <ctime>

#include "solver/Board.h"
#include "solver/FastBoard.h"
#include "solver/NestedSearch.h"
#include "solver/SearchProgress.h"

namespace zamfor {

uint32_t SystemTick() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t TimeSeed() { return uint64_t(std::time(nullptr)); }

void UseSeedSequence(SolverState& state, uint64_t first) {
    state.seed = [next = first]() mutable { return ++next; };
}

void UsePlayoutClock(SolverState& state, uint64_t playoutsPerMs) {
    state.tick = [&state, playoutsPerMs] {
        return uint32_t(state.playouts.load(std::memory_order_relaxed) / playoutsPerMs);
    };
}

void UsePlayoutLimit(SolverState& state, uint32_t playouts) {
    UsePlayoutClock(state, 1);
    state.timeLimitOverrideMs = playouts;
}

uint32_t SolverState::Now() const { return tick ? tick() : SystemTick(); }
uint64_t SolverState::SearchSeed() const { return seed ? seed() : TimeSeed(); }

uint32_t SearchTimeLimit(const SolverState& state) {
    if (state.timeLimitOverrideMs) return state.timeLimitOverrideMs;
    return state.target == 0 ? 1000 : 750;
}

Point RandomPlayoutSearch(SolverState& state, const Board& board) {
    // 1. Seed, note the start, nothing found yet.
    Rng rng(state.SearchSeed());
    SearchProgress progress(state, board);
    const uint32_t playoutTime = uint32_t(uint64_t(progress.Limit()) * state.playoutSharePercent / 100);
    const FastBoard initial(board);
    bool replay = true;
    size_t trial = 0;
    std::vector<int> moves;
    moves.reserve(kCells);

    const bool groupsAtStart = initial.AnyGroup();

    for (;;) {
        // 2. A new trial on a fresh copy.
        FastBoard work = initial;
        if (state.abortSearch.load()) return kNoPoint;
        size_t k = trial;
        moves.clear();
        Bits group;

        // 3. Pop groups until none is left: plan entries first, then at random.
        bool over = false;
        for (; replay && k < state.plan.size(); ++k) {
            if (state.abortSearch.load(std::memory_order_relaxed)) return kNoPoint;
            if (work.GroupAt(state.plan[k], group)) {
                moves.push_back(state.plan[k]);
                work.Pop(group);
            } else if (!work.AnyGroup()) {
                over = true;
                break;
            }  // else a stale plan entry costs a step without a pop
        }
        if (!over && !work.PlayOut(rng, moves, state.abortSearch)) return kNoPoint;

        // 4, 5. Out of time, or a new best at the goal: the search is done.
        if (progress.Offer(moves, work.Count())) return progress.Answer();

        // 6. After as many trials as the plan is long, all trials are random.
        if (++trial == state.plan.size()) replay = false;
        // 7. Nothing to pop at all: no point in trying again.
        if (!groupsAtStart) return progress.Answer();
        // 8. Chance has had its share of the time: search deeper for the rest.
        if (progress.Elapsed() > playoutTime && state.playoutSharePercent < 100)
            return NestedSearch(progress, initial, rng) ? progress.Answer() : kNoPoint;
    }
}

}  // namespace zamfor
