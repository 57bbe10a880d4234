// What one search has found so far, and the rules by which it ends. The
// random playouts and the nested search both offer every complete playout
// here, so the time limit, the goal and the plan mean the same for both.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"
#include "board/Balloon.h"
#include "solver/SolverState.h"

namespace zamfor {

class SearchProgress {
public:
    // Notes the start on the state's clock.
    SearchProgress(SolverState& state, const Board& board);

    // A complete playout: `moves` (cells) from the search's board, `left`
    // balloons at its end. True when the search is over: out of time, or the
    // goal reached; Answer() then holds the point to hand out.
    bool Offer(const std::vector<int>& moves, int32_t left);

    Point Answer() const { return answer_; }
    SolverState& State() const { return state_; }
    // Milliseconds from the start to the end of the last playout offered.
    uint32_t Elapsed() const { return elapsed_; }
    uint32_t Limit() const { return limit_; }
    int32_t Best() const { return best_; }
    // The moves of the best playout so far; empty before the first.
    const std::vector<int>& BestMoves() const { return bestMoves_; }

    // Playouts offered from now on come from the nested search.
    void StartNested();

private:
    // Ends the search with this answer; true.
    bool Finish(Point answer);

    SolverState& state_;
    const Board& board_;
    const uint32_t start_;
    const uint32_t limit_;
    uint32_t elapsed_ = 0;
    int32_t best_ = kCells;
    Point bestPoint_ = kNoPoint;
    std::vector<int> bestMoves_;
    Point answer_ = kNoPoint;
    bool nested_ = false;
    bool nestedBest_ = false;  // the nested search bettered the playouts
};

}  // namespace zamfor
