// The background random-playout search.
#pragma once

#include "platform/Types.h"
#include "board/Balloon.h"
#include "solver/SolverState.h"

namespace zamfor {

// Plays the board out at random many times and returns the point of the first
// balloon of the best playout, or kNoPoint. Replays state.plan first, stops at
// state.goal, gives up at the time limit; updates goal, plan and planUpdate.
Point RandomPlayoutSearch(SolverState& state, const Board& board);

}  // namespace zamfor
