// Boards for the solver's tests, written as rows of text.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <string>

#include "board/CellLayout.h"
#include "solver/BoardText.h"

namespace zamfor {
inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace zamfor

namespace zamfor::testing {

// Rows given are rows 0, 1, ...; missing rows are empty. Points follow the
// default layout, as the reader would give them.
inline Board MakeBoard(std::initializer_list<const char*> rows) {
    std::string text;
    int n = 0;
    for (const char* r : rows) {
        text += r;
        text += '\n';
        ++n;
    }
    for (; n < 10; ++n) text += "...............\n";
    BoardTextResult parsed = ParseBoards(text);
    EXPECT_EQ(parsed.error, "");
    if (parsed.boards.empty()) return Board(150);
    Board b = parsed.boards[0];
    AssignDefaultPoints(b, kDefaultBoardOrigin);
    return b;
}

inline std::string Colours(const Board& b) { return FormatBoard(b); }

inline Point PointOf(int row, int col) { return DefaultSamplePoint(row, col, kDefaultBoardOrigin); }

}  // namespace zamfor::testing
