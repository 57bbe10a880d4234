// Nested Monte-Carlo search: a level-n search tries every move of its
// position, each followed by a level n-1 search (level 0 is one random
// playout), and steps along the best line found so far, until the game ends.
// It takes over when random playouts have not reached the goal in their
// share of the time: it finds the narrow lines that chance misses.
#pragma once

#include "solver/FastBoard.h"
#include "solver/Random.h"
#include "solver/SearchProgress.h"

namespace zamfor {

// Searches from `board`, the search's own board, starting from the best line
// that `progress` holds, and offers it every playout, until the search is
// over (true: the answer is in `progress`) or aborted (false).
bool NestedSearch(SearchProgress& progress, const FastBoard& board, Rng& rng);

}  // namespace zamfor
