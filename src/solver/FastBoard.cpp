#include "solver/FastBoard.h"

#include <algorithm>
#include <bit>

#include "solver/Board.h"

namespace zamfor {

namespace {

constexpr uint64_t kLaneRow9 = 0x0200020002000200ull;  // bit 9 of each 16-bit lane
constexpr uint64_t kLaneMask = 0xFFFFull;

// Baseline x86-64 has no popcnt instruction; this beats the library call.
inline int PopCount(uint64_t v) {
#if defined(__POPCNT__)
    return std::popcount(v);
#else
    v = v - ((v >> 1) & 0x5555555555555555ull);
    v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
    v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return int((v * 0x0101010101010101ull) >> 56);
#endif
}

inline Bits operator&(const Bits& a, const Bits& b) {
    return Bits{{a.w[0] & b.w[0], a.w[1] & b.w[1], a.w[2] & b.w[2], a.w[3] & b.w[3]}};
}
inline Bits operator|(const Bits& a, const Bits& b) {
    return Bits{{a.w[0] | b.w[0], a.w[1] | b.w[1], a.w[2] | b.w[2], a.w[3] | b.w[3]}};
}
inline Bits AndNot(const Bits& a, const Bits& b) {
    return Bits{{a.w[0] & ~b.w[0], a.w[1] & ~b.w[1], a.w[2] & ~b.w[2], a.w[3] & ~b.w[3]}};
}

// The four neighbours of the cells of x. Rows 10..15 of a lane are always
// clear in the masks, so bits shifted into them vanish at the next AND.
inline Bits Neighbours(const Bits& x) {
    Bits r;
    for (int i = 0; i < 4; ++i) {
        const uint64_t v = x.w[i];
        r.w[i] = (v << 1) | (v >> 1) | (v << 16) | (v >> 16);
    }
    r.w[0] |= x.w[1] << 48;
    r.w[1] |= (x.w[0] >> 48) | (x.w[2] << 48);
    r.w[2] |= (x.w[1] >> 48) | (x.w[3] << 48);
    r.w[3] |= x.w[2] >> 48;
    return r;
}

inline Bits Flood(Bits x, const Bits& within) {
    for (;;) {
        const Bits y = (x | Neighbours(x)) & within;
        if (y == x) return x;
        x = y;
    }
}

inline bool TouchesLastRow(const Bits& g) {
    return ((g.w[0] | g.w[1] | g.w[2] | g.w[3]) & kLaneRow9) != 0;
}

// The n-th (from 0) set bit of the mask; n < Count().
int SelectBit(const Bits& b, int n) {
    for (int i = 0; i < 4; ++i) {
        uint64_t v = b.w[i];
        const int pc = PopCount(v);
        if (n >= pc) {
            n -= pc;
            continue;
        }
        for (; n > 0; --n) v &= v - 1;
        return i * 64 + std::countr_zero(v);
    }
    return -1;
}

}  // namespace

int Bits::Count() const {
    return PopCount(w[0]) + PopCount(w[1]) + PopCount(w[2]) + PopCount(w[3]);
}

FastBoard::FastBoard(const Board& board) {
    const int cells = BoardCells(board);
    for (int cell = 0; cell < cells; ++cell) {
        const int32_t c = board[cell].colour;
        // Codes outside 0..6 never come from the reader; treat them as the
        // unpoppable code so that they still occupy their cell.
        if (c != kEmpty) mask_[c >= 0 && c <= 6 ? c : kUnpoppable].Set(BitOf(cell));
    }
}

int FastBoard::ColourAtBit(int bit) const {
    for (int c = 1; c <= 6; ++c)
        if (mask_[c].Test(bit)) return c;
    return kEmpty;
}

int FastBoard::Count() const {
    Bits all;
    for (int c = 1; c <= 6; ++c) all = all | mask_[c];
    return all.Count();
}

Bits FastBoard::Pairs() const {
    Bits pairs;
    for (int c = 1; c <= 5; ++c) pairs = pairs | (mask_[c] & Neighbours(mask_[c]));
    return pairs;
}

bool FastBoard::GroupAt(int cell, Bits& group) const {
    if (cell < 0 || cell >= kCells) return false;
    const int colour = Colour(cell);
    if (colour < kBlue || colour > kPurple) return false;
    Bits seed;
    seed.Set(BitOf(cell));
    group = Flood(seed, mask_[colour]);
    return group.Count() >= 2 && !TouchesLastRow(group);
}

bool FastBoard::AnyGroup() const {
    Bits candidates = Pairs();
    while (candidates.Any()) {
        const int bit = SelectBit(candidates, 0);
        Bits seed;
        seed.Set(bit);
        const Bits g = Flood(seed, mask_[ColourAtBit(bit)]);
        if (!TouchesLastRow(g)) return true;
        candidates = AndNot(candidates, g);
    }
    return false;
}

bool FastBoard::RandomGroup(Rng& rng, Bits& group, int& cell) const {
    // Draw a cell among those with a same-coloured neighbour and keep its group
    // with probability 2/size: every poppable group then has the same chance.
    Bits candidates = Pairs();
    for (int total = candidates.Count(); total > 0; total = candidates.Count()) {
        const int bit = SelectBit(candidates, int(rng.Below(uint32_t(total))));
        Bits seed;
        seed.Set(bit);
        const Bits g = Flood(seed, mask_[ColourAtBit(bit)]);
        if (TouchesLastRow(g)) {
            candidates = AndNot(candidates, g);
            continue;
        }
        const int size = g.Count();
        if (size > 2 && rng.Below(uint32_t(size)) >= 2) continue;
        group = g;
        cell = CellOf(bit);
        return true;
    }
    return false;
}

void FastBoard::Pop(const Bits& group) {
    // Each popped cell is cut out of its lane: the cells below it rise by one.
    // Going from the highest bit down keeps the lower positions valid.
    for (int i = 0; i < 4; ++i) {
        for (uint64_t g = group.w[i]; g;) {
            const int p = 63 - std::countl_zero(g);
            g &= ~(uint64_t(1) << p);
            const uint64_t lane = kLaneMask << (p & ~15);
            const uint64_t above = lane & ~((uint64_t(2) << p) - 1);  // rows below it on screen
            const uint64_t keep = ~(above | (uint64_t(1) << p));
            for (int c = 1; c <= 6; ++c) {
                const uint64_t v = mask_[c].w[i];
                mask_[c].w[i] = (v & keep) | ((v & above) >> 1);
            }
        }
    }
    CloseEmptyColumns();
}

void FastBoard::CloseEmptyColumns() {
    // A column whose top cell is empty is removed when some top cell to its
    // right is occupied; the columns right of the last occupied top stay.
    uint32_t tops = 0;  // bit c: the top cell of column c is occupied
    for (int i = 0; i < 4; ++i) {
        uint64_t occupied = 0;
        for (int c = 1; c <= 6; ++c) occupied |= mask_[c].w[i];
        // Gathers the row-0 bits of the four lanes into bits 48..51.
        const uint64_t row0 = occupied & 0x0001000100010001ull;
        tops |= uint32_t(((row0 * 0x0001000200040008ull) >> 48) & 0xF) << (4 * i);
    }
    if ((tops & (tops + 1)) == 0) return;  // occupied tops form one run from column 0
    const int lastTop = 31 - std::countl_zero(tops);
    Bits old[7];
    std::copy(mask_, mask_ + 7, old);
    for (int c = 1; c <= 6; ++c) mask_[c] = Bits();
    int write = 0;
    for (int col = 0; col < kColumns; ++col) {
        if (col <= lastTop && !((tops >> col) & 1)) continue;
        for (int c = 1; c <= 6; ++c) {
            const uint64_t lane = (old[c].w[col >> 2] >> ((col & 3) * 16)) & kLaneMask;
            mask_[c].w[write >> 2] |= lane << ((write & 3) * 16);
        }
        ++write;
    }
}

std::vector<std::vector<int>> FastBoard::Groups() const {
    std::vector<std::vector<int>> groups;
    Bits seen;
    for (int cell = 0; cell < kCells; ++cell) {
        if (seen.Test(BitOf(cell))) continue;
        Bits g;
        if (!GroupAt(cell, g)) continue;
        seen = seen | g;
        std::vector<int> cells;
        for (int c = 0; c < kCells; ++c)
            if (g.Test(BitOf(c))) cells.push_back(c);
        groups.push_back(cells);
    }
    return groups;
}

}  // namespace zamfor
