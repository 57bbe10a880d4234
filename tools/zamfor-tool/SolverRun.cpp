#include "SolverRun.h"

#include <cstdio>

#include "Command.h"

#include "board/CellLayout.h"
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

bool ReadBoardFile(const std::string& path, std::vector<Board>& boards) {
    std::string text;
    if (!ReadTextFile(path, text)) return false;
    BoardTextResult parsed = ParseBoards(text);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "error: %s: %s\n", path.c_str(), parsed.error.c_str());
        return false;
    }
    boards = std::move(parsed.boards);
    return true;
}

}  // namespace zamfor::tool
