// How the game options steer the solver: the target, the goal, super pops and
// the choice of powerup targets.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"
#include "board/Balloon.h"
#include "board/Snapshot.h"
#include "solver/SolverState.h"

namespace zamfor {

// Balloons-left target of the "Try for" setting: 0 -> 0, 1 -> 5, else 10.
int32_t TargetForSetting(int32_t numbersolve);

// Aims at the target while many balloons remain, and at a clear board while
// 45..55 remain for the targets 5 and 10.
void AdjustGoal(SolverState& state);

// First move of the shallowest sequence (at most two pops ahead, three with
// fewer than 35 balloons) that ends in popping a group of 6 or more.
Point SuperPopSearch(const Board& board, int32_t n);

// Target finders on the board the solver works on.
Point FindBlocker(const Board& board);
Point RarestColourBalloon(const Board& board);
Point FindDiagonalPair(const Board& board);
int32_t ColumnColourCount(const Board& board, int cell);
// Index of the first cell whose point equals p, or -1.
int CellAtPoint(const Board& board, Point p);

// Mid-game powerup decision of the search thread: may turn `move` into a
// powerup button and set state.powerupTarget.
Point ChooseMidGamePowerup(SolverState& state, Point move);

// End-of-game powerup choice for the snapshot being solved; true when a powerup was chosen (hintPoint and
// powerupTarget set, last-solved copies taken).
bool ChooseEndGamePowerup(SolverState& state, const std::string& snapshot, const AnchorPoints& points);

}  // namespace zamfor
