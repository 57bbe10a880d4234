// The background search: random playouts, then a nested search.
#pragma once

#include "platform/Types.h"
#include "board/Balloon.h"
#include "solver/SolverState.h"

namespace zamfor {

// Plays the board out at random many times and returns the point of the first
// balloon of the best playout, or kNoPoint. Replays state.plan first, stops at
// state.goal, gives up at the time limit; updates goal, plan and planUpdate.
// When the playouts have not reached the goal in their share of the time
// (state.playoutSharePercent), a nested search spends the rest, under the
// same rules.
Point RandomPlayoutSearch(SolverState& state, const Board& board);

}  // namespace zamfor
