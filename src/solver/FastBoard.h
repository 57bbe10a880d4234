// The board of the random playouts: one bit mask per colour, laid out column
// by column in 16-bit lanes (bit = column * 16 + row).
// It makes exactly the groups and boards of the primitives in Board.h; the
// playouts only need it to be fast and allocation-free.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Balloon.h"
#include "solver/Random.h"

namespace zamfor {

struct Bits {
    uint64_t w[4] = {0, 0, 0, 0};

    bool Any() const { return (w[0] | w[1] | w[2] | w[3]) != 0; }
    int Count() const;
    bool Test(int bit) const { return (w[bit >> 6] >> (bit & 63)) & 1; }
    void Set(int bit) { w[bit >> 6] |= uint64_t(1) << (bit & 63); }
    friend bool operator==(const Bits&, const Bits&) = default;
};

class FastBoard {
public:
    FastBoard() = default;
    // Cells beyond the board's length count as empty.
    explicit FastBoard(const Board& board);

    int Colour(int cell) const { return ColourAtBit(BitOf(cell)); }
    // Cells whose colour is not 0 (colour 6 included).
    int Count() const;

    // The poppable group holding `cell`; false when there is none.
    bool GroupAt(int cell, Bits& group) const;
    bool AnyGroup() const;
    // A poppable group drawn uniformly among all of them, and one of its cells;
    // false when no group is poppable.
    bool RandomGroup(Rng& rng, Bits& group, int& cell) const;
    // Removes the group: balloons rise, then empty columns close leftwards.
    void Pop(const Bits& group);

    // Every poppable group as a sorted list of cells, in order of its lowest cell.
    std::vector<std::vector<int>> Groups() const;

    // Each column is one 16-bit lane, row 0 in its lowest bit.
    static constexpr int kLaneBits = 16;
    static int BitOf(int cell) { return ColumnOf(cell) * kLaneBits + RowOf(cell); }
    static int CellOf(int bit) { return CellAt(bit % kLaneBits, bit / kLaneBits); }

private:
    int ColourAtBit(int bit) const;
    Bits Pairs() const;
    void CloseEmptyColumns();

    Bits mask_[7];  // colours 1..6; [0] unused
};

}  // namespace zamfor
