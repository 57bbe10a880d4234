// The board of the random playouts: three bit planes of the cells' colour
// codes, laid out column by column in 16-bit lanes (bit = column * 16 + row).
// It makes exactly the groups and boards of the primitives in Board.h; the
// playouts only need it to be fast and allocation-free.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "board/Balloon.h"
#include "solver/Random.h"

namespace zamfor {

struct Bits {
    alignas(32) uint64_t w[4] = {0, 0, 0, 0};

    bool Any() const { return (w[0] | w[1] | w[2] | w[3]) != 0; }
    int Count() const;
    bool Test(int bit) const { return (w[bit >> 6] >> (bit & 63)) & 1; }
    void Set(int bit) { w[bit >> 6] |= uint64_t(1) << (bit & 63); }
    friend bool operator==(const Bits&, const Bits&) = default;
};

// The instruction sets the bit board can use, each a superset of the one
// before. The best one the processor has is chosen at run time; the others
// stay selectable so that the tests hold each of them to the same results.
enum class BitPath : uint8_t {
    kPortable,   // baseline x86-64
    kPopcnt,     // hardware popcount
    kAvx2,       // and the masks in 256-bit registers
    kAvx2Bmi2,   // and pdep/pext
};
inline constexpr BitPath kBitPaths[] = {BitPath::kPortable, BitPath::kPopcnt, BitPath::kAvx2, BitPath::kAvx2Bmi2};

const char* BitPathName(BitPath path);
bool CpuHasBitPath(BitPath path);
// The fastest path the processor has.
BitPath BestBitPath();

struct BitOps;

class FastBoard {
public:
    FastBoard();
    // Cells beyond the board's length count as empty. `path` must be one the
    // processor has.
    explicit FastBoard(const Board& board, BitPath path = BestBitPath());

    int Colour(int cell) const;
    // Cells whose colour is not 0 (colour 6 included).
    int Count() const;

    // The poppable group holding `cell`; false when there is none.
    bool GroupAt(int cell, Bits& group) const;
    bool AnyGroup() const;
    // A poppable group drawn uniformly among all of them, and its lowest
    // cell (the one NthGroupCell names); false when no group is poppable.
    bool RandomGroup(Rng& rng, Bits& group, int& cell) const;
    // Removes the group: balloons rise, then empty columns close leftwards.
    void Pop(const Bits& group);
    // Pops groups drawn as RandomGroup draws them until none is left,
    // appending the lowest cell of each to `cells`. False, with the board
    // part-played, when `abort` is found set before a step.
    bool PlayOut(Rng& rng, std::vector<int>& cells, const std::atomic<bool>& abort);

    // Every poppable group as a sorted list of cells, in order of its lowest cell.
    std::vector<std::vector<int>> Groups() const;

    // A poppable group and its lowest cell, the name a plan gives it.
    struct Move {
        Bits group;
        int cell = -1;
    };
    // Each group holds two cells or more.
    static constexpr int kMaxMoves = kCells / 2;
    using MoveList = Move[kMaxMoves];
    // Every poppable group, without allocating: the nested search lists the
    // moves of every position it passes. Returns their count.
    int Moves(MoveList& moves) const;

    // Each column is one 16-bit lane, row 0 in its lowest bit.
    static constexpr int kLaneBits = 16;
    static int BitOf(int cell) { return ColumnOf(cell) * kLaneBits + RowOf(cell); }
    static int CellOf(int bit) { return CellAt(bit % kLaneBits, bit / kLaneBits); }

private:
    template <class>
    friend struct BitKernel;

    // plane_[k] holds bit k of each cell's colour code (0 = empty).
    alignas(32) uint64_t plane_[3][4] = {};
    const BitOps* ops_;
};

}  // namespace zamfor
