/*
 * Builds the bit board from a Board and forwards each board operation to the BitOps table picked
 * for the instruction path at construction. The portable PopCount here serves Bits::Count and
 * Count. Groups turns the per-path GroupAt into cell lists.
 */
#include "solver/FastBoard.h"

#include "solver/Board.h"
#include "solver/FastBoardKernel.h"

namespace zamfor {

namespace {

// Baseline x86-64 has no popcnt instruction; this beats the library call.
int PopCount(uint64_t v) {
    // Sums bits in pairs, then in nibbles and bytes; the multiply adds the eight byte counts into
    // the top byte, which the shift brings down.
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((v * 0x0101010101010101ull) >> 56);
}

}  // namespace

int Bits::Count() const { return PopCount(w[0]) + PopCount(w[1]) + PopCount(w[2]) + PopCount(w[3]); }

FastBoard::FastBoard() : ops_(&OpsFor(BestBitPath())) {}

FastBoard::FastBoard(const Board& board, BitPath path) : ops_(&OpsFor(path)) {
    // plane_ starts all zero, so cells past a short board stay empty.
    const int cells = BoardCells(board);
    for (int cell = 0; cell < cells; ++cell) {
        int32_t c = board[cell].colour;
        // Codes outside 0..6 never come from the reader; treat them as the
        // unpoppable code so that they still occupy their cell.
        if (c < kEmpty || c > kUnpoppable) c = kUnpoppable;
        const int bit = BitOf(cell);
        for (int k = 0; k < 3; ++k)
            if ((c >> k) & 1) plane_[k][bit >> 6] |= uint64_t(1) << (bit & 63);
    }
}

int FastBoard::Colour(int cell) const {
    const int bit = BitOf(cell);
    int c = 0;
    for (int k = 0; k < 3; ++k) c |= int((plane_[k][bit >> 6] >> (bit & 63)) & 1) << k;
    return c;
}

int FastBoard::Count() const {
    int n = 0;
    // A cell is occupied when any of its three code bits is set.
    for (int i = 0; i < 4; ++i) n += PopCount(plane_[0][i] | plane_[1][i] | plane_[2][i]);
    return n;
}

bool FastBoard::GroupAt(int cell, Bits& group) const { return ops_->groupAt(*this, cell, group); }
bool FastBoard::AnyGroup() const { return ops_->anyGroup(*this); }
bool FastBoard::RandomGroup(Rng& rng, Bits& group, int& cell) const {
    return ops_->randomGroup(*this, rng, group, cell);
}
void FastBoard::Pop(const Bits& group) { ops_->pop(*this, group); }
int FastBoard::Moves(MoveList& moves) const { return ops_->moves(*this, moves); }
bool FastBoard::PlayOut(Rng& rng, std::vector<int>& cells, const std::atomic<bool>& abort) {
    return ops_->playOut(*this, rng, cells, abort);
}

std::vector<std::vector<int>> FastBoard::Groups() const {
    std::vector<std::vector<int>> groups;
    Bits seen;
    for (int cell = 0; cell < kCells; ++cell) {
        // Cells of a listed group are skipped; cells where GroupAt fails are each tried on their
        // own.
        if (seen.Test(BitOf(cell))) continue;
        Bits g;
        if (!GroupAt(cell, g)) continue;
        for (int i = 0; i < 4; ++i) seen.w[i] |= g.w[i];
        std::vector<int> cells;
        // Walking cells in order sorts each list, and the outer walk orders groups by their lowest
        // cell.
        for (int c = 0; c < kCells; ++c)
            if (g.Test(BitOf(c))) cells.push_back(c);
        groups.push_back(cells);
    }
    return groups;
}

}  // namespace zamfor
