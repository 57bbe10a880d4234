// The text form of boards used by zamfor-tool and the tests: 10 lines of 15
// characters, row 0 first; '.' empty, '1'..'5' the colours, '6' an
// unrecognised top-row cell. Boards are separated by blank lines; lines that
// start with '#' are comments.
#pragma once

#include <string>
#include <vector>

#include "board/Balloon.h"

namespace zamfor {

struct BoardTextResult {
    std::vector<Board> boards;  // each with 150 cells, points (-1, -1)
    std::string error;          // empty on success; names the line otherwise
};

BoardTextResult ParseBoards(const std::string& text);
std::string FormatBoard(const Board& board);

// Gives every balloon the point the default cell layout puts it at, with the
// board area's top-left corner at `boardOrigin`; empty cells get (-1, -1).
void AssignDefaultPoints(Board& board, Point boardOrigin);

}  // namespace zamfor
