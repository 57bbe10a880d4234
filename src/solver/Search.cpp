#include "solver/Search.h"

#include <chrono>
#include <ctime>

#include "solver/Board.h"
#include "solver/FastBoard.h"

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
    const uint32_t start = state.Now();
    const uint32_t limit = SearchTimeLimit(state);
    const FastBoard initial(board);
    int32_t best = kCells;
    Point bestPoint = kNoPoint;
    bool replay = true;
    size_t trial = 0;
    std::vector<int> moves, bestMoves;
    moves.reserve(kCells);
    bestMoves.reserve(kCells);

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
        const Point firstPoint = moves.empty() ? kNoPoint : board[size_t(moves[0])].point();
        state.playouts.fetch_add(1, std::memory_order_relaxed);

        // 4. Out of time: settle for the best so far.
        const uint32_t now = state.Now();
        if (uint32_t(now - start) > limit) {
            state.goal.store(best);
            state.plan = bestMoves;
            state.planUpdate.store(false);
            if (bestPoint != kNoPoint) return bestPoint;
            if (!moves.empty()) return firstPoint;
        }

        // 5. A new best; at the goal the search is done.
        const int32_t left = work.Count();
        if (left < best) {
            best = left;
            if (!moves.empty()) bestPoint = firstPoint;
            bestMoves = moves;
            if (left <= state.goal.load()) {
                if (state.planUpdate.load()) {
                    state.goal.store(left);
                    state.plan = moves;
                }
                state.planUpdate.store(false);
                return bestPoint;
            }
        }

        // 6. After as many trials as the plan is long, all trials are random.
        if (++trial == state.plan.size()) replay = false;
        // 7. Nothing to pop at all: no point in trying again.
        if (!groupsAtStart) return bestPoint;
    }
}

}  // namespace zamfor
