// The game's rules on a 10 x 15 board of colour codes. Written independently
// of the solver's board primitives so that each can check the other; only the
// board file's text form is shared with them.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zamfor::sim {

// The game's board: 10 rows of 15 columns, row 0 at the top.
inline constexpr int kRows = 10;
inline constexpr int kColumns = 15;
inline constexpr int kCells = kRows * kColumns;

// 0 empty, 1 blue, 2 red, 3 green, 4 yellow, 5 purple.
inline constexpr int kColours = 5;

struct Cell {
    int row = 0;
    int col = 0;
    // Row by row, then column by column.
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

class Board {
public:
    Board() { cells_.fill(0); }

    int At(int row, int col) const { return cells_[Index(row, col)]; }
    void Set(int row, int col, int colour) { cells_[Index(row, col)] = uint8_t(colour); }
    int At(Cell c) const { return At(c.row, c.col); }

    static bool Inside(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kColumns; }

    // The same-coloured cells 4-connected to (row, col); empty for an empty cell.
    std::vector<Cell> GroupAt(int row, int col) const;
    // The same-coloured cells connected through all eight neighbours.
    std::vector<Cell> DiagonalGroupAt(int row, int col) const;

    // A group may be popped when it has two or more balloons and does not
    // reach the last row.
    bool CanPop(int row, int col) const;
    // The first cell in row order whose group may be popped.
    std::optional<Cell> FirstPoppable() const;
    bool HasMove() const { return FirstPoppable().has_value(); }
    int CountBalloons() const;
    bool Empty() const { return CountBalloons() == 0; }

    // Where a balloon went when the board settled.
    struct Move {
        Cell from, to;
    };
    // Removes the cells and lets the board settle: balloons rise towards
    // row 0, then empty columns close towards column 0. Returns where every
    // remaining balloon went (also those that stayed).
    std::vector<Move> Remove(const std::vector<Cell>& cells);

    static Board Random(uint64_t seed);

    friend bool operator==(const Board&, const Board&) = default;

private:
    static int Index(int row, int col);
    std::vector<Cell> Flood(int row, int col, bool diagonal) const;
    std::vector<Move> Settle();

    std::array<uint8_t, kCells> cells_;
};

// The board file of zamfor-tool (see solver/BoardText.h), holding one board.
std::string FormatBoard(const Board& board);
// False (and an error text) for a malformed file or one without exactly one board.
bool ParseBoard(const std::string& text, Board& out, std::string* error = nullptr);

}  // namespace zamfor::sim
