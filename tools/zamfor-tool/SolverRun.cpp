#include "SolverRun.h"

#include <thread>

#include "screen/CellLayout.h"
#include "solver/Board.h"
#include "solver/BoardText.h"
#include "solver/Strategy.h"

namespace zamfor::tool {

SolverRun::SolverRun() { game.SetAnchor(kDefaultAnchor); }

void SolverRun::SetBoard(const Board& board) {
    game.balloons = board;
    AssignDefaultPoints(game.balloons, kDefaultBoardOrigin);
}

int SolverRun::NextMove() {
    const std::string snapshot = SnapshotTemplate();
    for (;;) {
        const std::vector<int32_t> codes = engine.Solve(snapshot);
        if (codes == std::vector<int32_t>{kHintMoveCode}) break;
        engine.WaitForSearch();
    }
    Board& board = game.balloons;
    // Without a poppable group the engine offers a click that pops nothing.
    if (CountGroups(board) == 0) return -1;
    const SolverState& s = engine.State();
    const Point target = s.powerupTarget.load() != kNoPoint ? s.powerupTarget.load() : s.hintPoint.load();
    return CellAtPoint(board, target);
}

void SolverRun::BetweenGames() {
    std::string snapshot = SnapshotTemplate();
    snapshot[PlayAgainButton] = kSeen;
    engine.Solve(snapshot);
    engine.WaitForSearch();
}

}  // namespace zamfor::tool
