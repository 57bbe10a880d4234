// Running the Engine the way the play controller does, for the solver
// commands: the board as GameScreen would report it, Solve until an answer.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "board/Snapshot.h"
#include "settings/Settings.h"
#include "solver/Engine.h"

namespace zamfor::tool {

struct SolverRun {
    BoardSnapshot game;
    Settings settings;
    Engine engine{game, settings};
    // The searches' own time: all of them, and those of the last NextMove.
    double searchSeconds = 0;
    double lastMoveSearchMs = 0;

    // The search runs in place, timed: the commands wait for its answer
    // anyway, so what a move costs is the search itself.
    SolverRun();
    // Shows the board to the engine as a fresh read (default cell layout).
    void SetBoard(const Board& board);
    // Calls Solve until it hands out a move. Returns the cell to pop, or -1
    // when the board has no poppable group.
    int NextMove();
    // What a game-button screen between two games does to the solver.
    void BetweenGames();
};

struct GameResult {
    int moves = 0;
    int left = 0;         // balloons when no group is poppable any more
    bool badMove = false;  // the solver offered a balloon that pops nothing
};

// Plays the board to the end: pops the solver's answer until no group is
// left, calling onMove with each cell before it is popped.
GameResult PlayToEnd(SolverRun& run, Board board, const std::function<void(int cell)>& onMove = {});

// Random full boards, the same sequence for the same seed.
class RandomBoards {
public:
    explicit RandomBoards(uint64_t seed) : gen_(seed) {}
    Board Next();

private:
    std::mt19937_64 gen_;
};

// Reads a board file; false (with the error, naming the line, on stderr) when
// it cannot be read or is malformed.
bool ReadBoardFile(const std::string& path, std::vector<Board>& boards);

}  // namespace zamfor::tool
