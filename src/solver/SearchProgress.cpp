/*
 * Keeps the best playout of one search and decides when the search ends. Offer counts each
 * playout, reads the state's clock against the limit taken at construction, and then keeps any
 * playout with fewer balloons left. Running out of time and reaching the goal both end through
 * Finish, which stores the answer and counts the find when the best came from the nested search.
 */
#include "solver/SearchProgress.h"

namespace zamfor {

SearchProgress::SearchProgress(SolverState& state, const Board& board)
    : state_(state), board_(board), start_(state.Now()), limit_(SearchTimeLimit(state)) {
    bestMoves_.reserve(kCells);
}

void SearchProgress::StartNested() {
    nested_ = true;
    state_.nestedSearches.fetch_add(1, std::memory_order_relaxed);
}

bool SearchProgress::Finish(Point answer) {
    answer_ = answer;
    if (nestedBest_) state_.nestedFinds.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool SearchProgress::Offer(const std::vector<int>& moves, int32_t left) {
    state_.playouts.fetch_add(1, std::memory_order_relaxed);
    // The first balloon's point is worked out here so that both the timeout and the new-best
    // branches can hand it out.
    const Point firstPoint = moves.empty() ? kNoPoint : board_[size_t(moves[0])].point();

    // Out of time: settle for the best so far.
    elapsed_ = uint32_t(state_.Now() - start_);
    // When no best point exists yet and the playout has no moves, the code falls through to the
    // new-best test below instead of finishing.
    if (elapsed_ > limit_) {
        state_.goal.store(best_);
        state_.plan = bestMoves_;
        state_.planUpdate.store(false);
        if (bestPoint_ != kNoPoint) return Finish(bestPoint_);
        if (!moves.empty()) return Finish(firstPoint);
    }

    // A new best; at the goal the search is done.
    if (left < best_) {
        best_ = left;
        if (!moves.empty()) bestPoint_ = firstPoint;
        bestMoves_ = moves;
        nestedBest_ = nested_;
        if (left <= state_.goal.load()) {
            // Goal and plan are replaced only while planUpdate is set. Either way it is cleared,
            // so later searches keep this plan.
            if (state_.planUpdate.load()) {
                state_.goal.store(left);
                state_.plan = moves;
            }
            state_.planUpdate.store(false);
            return Finish(bestPoint_);
        }
    }
    return false;
}

}  // namespace zamfor
