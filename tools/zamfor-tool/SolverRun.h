// Running the Engine the way the play controller does, for the solver
// commands: the board as GameScreen would report it, Solve until an answer.
#pragma once

#include <cstdint>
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

    SolverRun();
    // Shows the board to the engine as a fresh read (default cell layout).
    void SetBoard(const Board& board);
    // Calls Solve, waiting for the search as the controller's timer does,
    // until it hands out a move. Returns the cell to pop, or -1 when the
    // board has no poppable group.
    int NextMove();
    // What a game-button screen between two games does to the solver.
    void BetweenGames();
};

// Reads a board file; false (with the error, naming the line, on stderr) when
// it cannot be read or is malformed.
bool ReadBoardFile(const std::string& path, std::vector<Board>& boards);

}  // namespace zamfor::tool
