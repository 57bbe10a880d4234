#include "Board.h"

#include <algorithm>
#include <stdexcept>

#include "Rng.h"
#include "solver/BoardText.h"

namespace zamfor::sim {

int Board::Index(int row, int col) {
    if (!Inside(row, col)) throw std::invalid_argument("cell outside the board");
    return row * kColumns + col;
}

std::vector<Cell> Board::Flood(int row, int col, bool diagonal) const {
    std::vector<Cell> group;
    const int colour = At(row, col);
    if (colour == 0) return group;
    std::array<bool, kCells> seen{};
    std::vector<Cell> todo{{row, col}};
    seen[Index(row, col)] = true;
    while (!todo.empty()) {
        const Cell c = todo.back();
        todo.pop_back();
        group.push_back(c);
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if ((dr == 0 && dc == 0) || (!diagonal && dr != 0 && dc != 0)) continue;
                const int r = c.row + dr, k = c.col + dc;
                if (!Inside(r, k) || seen[Index(r, k)] || At(r, k) != colour) continue;
                seen[Index(r, k)] = true;
                todo.push_back({r, k});
            }
        }
    }
    return group;
}

std::vector<Cell> Board::GroupAt(int row, int col) const { return Flood(row, col, false); }
std::vector<Cell> Board::DiagonalGroupAt(int row, int col) const { return Flood(row, col, true); }

bool Board::CanPop(int row, int col) const {
    const int colour = At(row, col);
    if (colour < 1 || colour > kColours) return false;
    const std::vector<Cell> group = GroupAt(row, col);
    if (group.size() < 2) return false;
    for (const Cell& c : group) {
        if (c.row == kRows - 1) return false;
    }
    return true;
}

std::optional<Cell> Board::FirstPoppable() const {
    for (int r = 0; r < kRows - 1; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (CanPop(r, c)) return Cell{r, c};
        }
    }
    return std::nullopt;
}

int Board::CountBalloons() const {
    int n = 0;
    for (uint8_t v : cells_) n += v != 0;
    return n;
}

std::vector<Board::Move> Board::Remove(const std::vector<Cell>& cells) {
    for (const Cell& c : cells) Set(c.row, c.col, 0);
    return Settle();
}

std::vector<Board::Move> Board::Settle() {
    std::vector<Move> moves;
    // Rise: each column keeps its balloons in order, packed towards row 0.
    for (int c = 0; c < kColumns; ++c) {
        int to = 0;
        for (int r = 0; r < kRows; ++r) {
            const int v = At(r, c);
            if (v == 0) continue;
            Set(r, c, 0);
            moves.push_back({{r, c}, {to, c}});
            Set(to++, c, v);
        }
    }
    // Close empty columns towards column 0.
    int to = 0;
    for (int c = 0; c < kColumns; ++c) {
        if (At(0, c) == 0) continue;
        if (to != c) {
            for (int r = 0; r < kRows; ++r) {
                Set(r, to, At(r, c));
                Set(r, c, 0);
            }
            for (Move& m : moves)
                if (m.to.col == c) m.to.col = to;
        }
        ++to;
    }
    std::sort(moves.begin(), moves.end(), [](const Move& a, const Move& b) { return a.to < b.to; });
    return moves;
}

Board Board::Random(uint64_t seed) {
    Rng rng(seed * 2654435761u + 12345);
    Board b;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) b.Set(r, c, rng.Between(1, kColours));
    }
    return b;
}

std::string FormatBoard(const Board& board) {
    zamfor::Board cells(kCells);
    for (int i = 0; i < kCells; ++i) cells[size_t(i)].colour = board.At(i / kColumns, i % kColumns);
    return zamfor::FormatBoard(cells);
}

bool ParseBoard(const std::string& text, Board& out, std::string* error) {
    const BoardTextResult parsed = ParseBoards(text);
    std::string why = parsed.error;
    if (why.empty() && parsed.boards.size() != 1) why = "expected one board, found " + std::to_string(parsed.boards.size());
    if (!why.empty()) {
        if (error) *error = why;
        return false;
    }
    for (int i = 0; i < kCells; ++i) out.Set(i / kColumns, i % kColumns, parsed.boards[0][size_t(i)].colour);
    return true;
}

}  // namespace zamfor::sim
