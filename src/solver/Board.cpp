/*
 * Group finding and collapse on a plain vector of balloons, cell = row * kColumns + column. Fill
 * floods one colour recursively from a cell. GroupSize and MarkGroup wrap Fill. ScanGroups walks
 * the cells in order, uses the grouped flag to skip groups already counted, and clears every flag
 * before it returns.
 */
#include "solver/Board.h"

#include <algorithm>

namespace zamfor {

int BoardCells(const Board& board) { return std::min<int>(int(board.size()), kCells); }

namespace {

// One flood fill; cells at or past `cells` are never entered, so a short board is filled only as
// far as it goes.
struct Fill {
    Board& board;
    int32_t colour;
    bool mark;       // set popMark
    bool group;      // set grouped
    int cells;       // a board read with a failed capture is shorter than 150
    bool lastRow = false;
    // Every cell looked at, matching or not, so each cell is entered at most once and kCells
    // entries suffice.
    int visited[kCells];
    int visitedCount = 0;

    Fill(Board& b, bool setPopMark, bool setGrouped, int start)
        : board(b), colour(b[start].colour), mark(setPopMark), group(setGrouped), cells(BoardCells(b)) {}

    bool Visited(int c) const { return std::find(visited, visited + visitedCount, c) != visited + visitedCount; }

    // Returns the group's size from c. The cell is recorded before its colour is checked, so a
    // differently coloured neighbour is tried once and then skipped; an empty start colour gives
    // 0.
    int32_t Visit(int c) {
        visited[visitedCount++] = c;
        balloon& b = board[c];
        if (b.colour != colour || colour == kEmpty) return 0;
        if (c >= kLastRowStart) lastRow = true;
        if (mark) b.popMark = 1;
        if (group) b.grouped = 1;
        int32_t count = 1;
        const int col = c % kColumns;
        // The column tests keep right and left steps inside the row: from column kColumns - 1, c +
        // 1 would be column 0 of the next row.
        if (col + 1 < kColumns && c + 1 < cells && !Visited(c + 1)) count += Visit(c + 1);
        if (c + kColumns < cells && !Visited(c + kColumns)) count += Visit(c + kColumns);
        if (col > 0 && !Visited(c - 1)) count += Visit(c - 1);
        if (c - kColumns >= 0 && !Visited(c - kColumns)) count += Visit(c - kColumns);
        return count;
    }
};

void ClearGrouped(Board& board) {
    for (balloon& b : board) b.grouped = 0;
}

// Shared scan of CountGroups and NthGroupCell: returns the cell of group n
// (or -1) and the number of groups seen.
int ScanGroups(Board& board, int n, int32_t& seen) {
    seen = 0;
    const int cells = BoardCells(board);
    for (int c = 0; c < cells; ++c) {
        if (board[c].grouped) continue;
        // Lone balloons, colour 6 and groups reaching the last row are not counted; their cells
        // stay unmarked and are tried again.
        if (GroupSize(board, c, false) < 2) continue;
        // Marks the whole group so its later cells are skipped; since the scan goes in cell order,
        // c is the group's lowest cell.
        MarkGroup(board, c);
        // An n of -1 never matches, so CountGroups scans the whole board.
        if (++seen == n) {
            ClearGrouped(board);
            return c;
        }
    }
    ClearGrouped(board);
    return -1;
}

}  // namespace

int32_t GroupSize(Board& board, int cell, bool mark) {
    if (cell < 0 || cell >= BoardCells(board)) return 0;
    Fill fill(board, mark, false, cell);
    const int32_t size = fill.Visit(cell);
    // A group of one still returns 1; the scan tests for 2 or more.
    if (fill.lastRow || fill.colour == kUnpoppable) return 0;
    return size;
}

int32_t MarkGroup(Board& board, int cell) {
    if (cell < 0 || cell >= BoardCells(board)) return 0;
    Fill fill(board, false, true, cell);
    return fill.Visit(cell);
}

int32_t CountGroups(Board& board) {
    int32_t seen = 0;
    ScanGroups(board, -1, seen);
    return seen;
}

int NthGroupCell(Board& board, int n) {
    int32_t seen = 0;
    return ScanGroups(board, n, seen);
}

void Collapse(Board& board) {
    const int cells = BoardCells(board);
    // Rising: a marked cell is replaced by what lies below it in its column.
    for (int u = 0; u < cells; ++u) {
        // A while, not an if: the cell pulled up into u may itself be marked. Marks at u and u +
        // kColumns take two passes and leave the column's two bottom cells empty.
        while (board[u].popMark) {
            int c = u;
            for (; c + kColumns < cells; c += kColumns) board[c] = board[c + kColumns];
            board[c] = balloon();
        }
    }
    // Closing: an empty top cell with something to its right closes the column.
    auto topOccupiedRightOf = [&](int col) {
        for (int c = col + 1; c < std::min(kColumns, cells); ++c)
            if (board[c].colour != kEmpty) return true;
        return false;
    };
    for (int col = 0; col < std::min(kColumns, cells); ++col) {
        // Only row 0 decides whether a column is empty; each pass shifts every row left from col,
        // so the loop ends once an occupied top reaches col.
        while (board[col].colour == kEmpty && topOccupiedRightOf(col)) {
            for (int rowStart = 0; rowStart < cells; rowStart += kColumns) {
                const int rowEnd = std::min(rowStart + kColumns, cells);
                if (rowStart + col >= rowEnd) continue;
                for (int c = rowStart + col; c + 1 < rowEnd; ++c) board[c] = board[c + 1];
                board[rowEnd - 1] = balloon();
            }
        }
    }
}

int32_t CountBalloons(const Board& board) {
    return int32_t(std::count_if(board.begin(), board.end(), [](const balloon& b) { return b.colour != kEmpty; }));
}

int32_t CountColour(const Board& board, int32_t colour) {
    return int32_t(std::count_if(board.begin(), board.end(), [&](const balloon& b) { return b.colour == colour; }));
}

bool BoardsDiffer(const Board& a, const Board& b) {
    if (a.size() != b.size()) return true;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].colour != b[i].colour || a[i].attr != b[i].attr) return true;
    return false;
}

}  // namespace zamfor
