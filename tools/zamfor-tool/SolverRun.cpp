#include "SolverRun.h"

#include <chrono>
#include <cstdio>

#include "Command.h"

#include "board/CellLayout.h"
#include "solver/Board.h"
#include "solver/BoardText.h"
#include "solver/Strategy.h"

namespace zamfor::tool {

SolverRun::SolverRun() {
    game.SetAnchor(kDefaultAnchor);
    engine.SetThreadStarter([this](SolverState& state, const Settings& s) {
        const auto start = std::chrono::steady_clock::now();
        Engine::SearchThread(state, s);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        lastMoveSearchMs += ms;
        searchSeconds += ms / 1000.0;
        return true;
    });
}

void SolverRun::SetBoard(const Board& board) {
    game.balloons = board;
    AssignDefaultPoints(game.balloons, kDefaultBoardOrigin);
}

int SolverRun::NextMove() {
    lastMoveSearchMs = 0;
    const std::string snapshot = SnapshotTemplate();
    for (;;) {
        const std::vector<int32_t> codes = engine.Solve(snapshot);
        if (codes == std::vector<int32_t>{kHintMoveCode}) break;
        // A cleared board: once searched, the engine has nothing to click.
        if (codes.empty() && CountBalloons(game.balloons) == 0 && !engine.State().searchBusy.load()) return -1;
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
}

GameResult PlayToEnd(SolverRun& run, Board board, const std::function<void(int cell)>& onMove) {
    GameResult result;
    for (;;) {
        run.SetBoard(board);
        const int cell = run.NextMove();
        if (cell < 0) break;
        if (onMove) onMove(cell);
        if (GroupSize(board, cell, true) < 2) {
            result.badMove = true;
            break;
        }
        Collapse(board);
        ++result.moves;
    }
    result.left = CountBalloons(board);
    return result;
}

Board RandomBoards::Next() {
    Board b(kCells);
    for (balloon& cell : b) cell.colour = int(gen_() % 5) + 1;
    return b;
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
