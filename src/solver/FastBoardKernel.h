// The bit board's operations, written once for all instruction sets.
// Everything here is inlined into the entry points of FastBoardPaths.cpp,
// which carry the target of their path, so the same source is compiled once
// as baseline code, once with popcnt, and so on. Only FastBoard's sources
// include this header.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

#include "solver/Board.h"
#include "solver/FastBoard.h"

// The kernel's functions are always inlined, so passing 256-bit vectors
// between them has no calling convention to change. (Left on for the rest
// of the including file: the templates are instantiated at its end.)
#pragma GCC diagnostic ignored "-Wpsabi"

namespace zamfor {

// The operations that differ by path, one table per path.
struct BitOps {
    bool (*groupAt)(const FastBoard&, int, Bits&);
    bool (*anyGroup)(const FastBoard&);
    bool (*randomGroup)(const FastBoard&, Rng&, Bits&, int&);
    void (*pop)(FastBoard&, const Bits&);
    bool (*playOut)(FastBoard&, Rng&, std::vector<int>&, const std::atomic<bool>&);
    int (*moves)(const FastBoard&, FastBoard::MoveList&);
};

const BitOps& OpsFor(BitPath path);

// One mask of the board: 16 lanes of 16 bits, one lane per column. The
// compiler keeps it in one AVX2 register or two SSE2 registers, as the
// entry point's target allows.
typedef uint64_t Lanes __attribute__((vector_size(32)));

// Isa says what the path has: kPopcnt (popcount is one instruction),
// kTestZero (TestZero tests a whole mask at once), kBmi2 (Pdep and Pext).
template <class Isa>
struct BitKernel {
    static constexpr int kLaneBits = FastBoard::kLaneBits;
    static constexpr int kLanesPerWord = 64 / kLaneBits;
    static_assert(kLaneBits == 16 && kRows < kLaneBits && kColumns < 4 * kLanesPerWord,
                  "every lane has a spare row and the last lane is spare");
    static constexpr uint64_t kLane = (uint64_t(1) << kLaneBits) - 1;
    static constexpr uint64_t kRow0 = 0x0001000100010001ull;  // row 0 of each lane
    static constexpr uint64_t kLastRow = kRow0 << (kRows - 1);

    // The board's cells in word w.
    static constexpr uint64_t ValidCells(int w) {
        uint64_t cells = 0;
        for (int lane = 0; lane < kLanesPerWord; ++lane)
            if (w * kLanesPerWord + lane < kColumns) cells |= ((uint64_t(1) << kRows) - 1) << (lane * kLaneBits);
        return cells;
    }

    using Planes = uint64_t[3][4];

    [[gnu::always_inline]] static Lanes Load(const uint64_t (&w)[4]) {
        Lanes v;
        std::memcpy(&v, w, sizeof v);
        return v;
    }
    [[gnu::always_inline]] static void Store(uint64_t (&w)[4], Lanes v) { std::memcpy(w, &v, sizeof v); }
    [[gnu::always_inline]] static Lanes Broadcast(uint64_t v) { return Lanes{} + v; }

    [[gnu::always_inline]] static int PopCount(uint64_t v) {
        if constexpr (Isa::kPopcnt) {
            return __builtin_popcountll(v);
        } else {
            // Without the instruction the compiler calls a library routine; this is faster.
            v = v - ((v >> 1) & 0x5555555555555555ull);
            v = (v & 0x3333333333333333ull) + ((v >> 2) & 0x3333333333333333ull);
            v = (v + (v >> 4)) & 0x0F0F0F0F0F0F0F0Full;
            return int((v * 0x0101010101010101ull) >> 56);
        }
    }
    [[gnu::always_inline]] static int Count(Lanes x) {
        return PopCount(x[0]) + PopCount(x[1]) + PopCount(x[2]) + PopCount(x[3]);
    }
    [[gnu::always_inline]] static uint64_t Folded(Lanes x) { return x[0] | x[1] | x[2] | x[3]; }
    [[gnu::always_inline]] static bool IsZero(Lanes x) {
        if constexpr (Isa::kTestZero) {
            return Isa::TestZero(x);
        } else {
            return Folded(x) == 0;
        }
    }
    [[gnu::always_inline]] static bool Same(Lanes a, Lanes b) { return IsZero(a ^ b); }

    // Each cell takes the bit of its right neighbour (column + 1), or of its
    // left one. The spare last lane is always clear, so the last column takes
    // nothing.
    [[gnu::always_inline]] static Lanes FromRight(Lanes x) {
        return (x >> kLaneBits) | (__builtin_shufflevector(x, Lanes{}, 1, 2, 3, 4) << (64 - kLaneBits));
    }
    [[gnu::always_inline]] static Lanes FromLeft(Lanes x) {
        return (x << kLaneBits) | (__builtin_shufflevector(x, Lanes{}, 4, 0, 1, 2) >> (64 - kLaneBits));
    }
    // The four neighbours of the cells of x. The spare rows of a lane are
    // always clear in the planes, so bits shifted into them vanish at the
    // next AND.
    [[gnu::always_inline]] static Lanes Neighbours(Lanes x) {
        return FromRight(x) | FromLeft(x) | (x << 1) | (x >> 1);
    }
    [[gnu::always_inline]] static Lanes Flood(Lanes x, Lanes within) {
        for (;;) {
            const Lanes y = (x | Neighbours(x)) & within;
            if (Same(x, y)) return x;
            x = y;
        }
    }
    [[gnu::always_inline]] static bool TouchesLastRow(Lanes g) { return (Folded(g) & kLastRow) != 0; }

    [[gnu::always_inline]] static Lanes Single(int bit) {
        const Lanes word = {0, 1, 2, 3};
        return Lanes(word == Broadcast(uint64_t(bit >> 6))) & Broadcast(uint64_t(1) << (bit & 63));
    }

    [[gnu::always_inline]] static int ColourAt(const Planes& p, int bit) {
        const int w = bit >> 6, s = bit & 63;
        return int(((p[0][w] >> s) & 1) | (((p[1][w] >> s) & 1) << 1) | (((p[2][w] >> s) & 1) << 2));
    }
    // The cells of one colour code.
    [[gnu::always_inline]] static Lanes ColourMask(const Planes& p, int colour) {
        const Lanes c0 = Broadcast(0 - uint64_t(colour & 1));
        const Lanes c1 = Broadcast(0 - uint64_t((colour >> 1) & 1));
        const Lanes c2 = Broadcast(0 - uint64_t((colour >> 2) & 1));
        const Lanes valid = {ValidCells(0), ValidCells(1), ValidCells(2), ValidCells(3)};
        return valid & ~((Load(p[0]) ^ c0) | (Load(p[1]) ^ c1) | (Load(p[2]) ^ c2));
    }

    // The cells with a same-coloured neighbour, colour 6 left out: every
    // poppable group is a union of such cells.
    [[gnu::always_inline]] static Lanes Pairs(const Planes& p) {
        const Lanes p0 = Load(p[0]), p1 = Load(p[1]), p2 = Load(p[2]);
        const Lanes poppable = (p0 | p1 | p2) & ~(p1 & p2 & ~p0);  // neither empty nor 6
        // A neighbour with the same code is poppable too; past the last row
        // and the last column the code is 0.
        const Lanes differsBelow = (p0 ^ (p0 >> 1)) | (p1 ^ (p1 >> 1)) | (p2 ^ (p2 >> 1));
        const Lanes differsRight = (p0 ^ FromRight(p0)) | (p1 ^ FromRight(p1)) | (p2 ^ FromRight(p2));
        const Lanes below = poppable & ~differsBelow;
        const Lanes right = poppable & ~differsRight;
        return below | (below << 1) | right | FromLeft(right);
    }

    [[gnu::always_inline]] static int SelectInWord(uint64_t v, int n) {
        if constexpr (Isa::kBmi2) {
            return __builtin_ctzll(Isa::Pdep(uint64_t(1) << n, v));
        } else {
            for (; n > 0; --n) v &= v - 1;
            return __builtin_ctzll(v);
        }
    }
    // The n-th (from 0) set bit; n < Count(x).
    [[gnu::always_inline]] static int SelectBit(Lanes x, int n) {
        for (int i = 0; i < 3; ++i) {
            const int pc = PopCount(x[i]);
            if (n < pc) return 64 * i + SelectInWord(x[i], n);
            n -= pc;
        }
        return 192 + SelectInWord(x[3], n);
    }

    // The group's lowest cell index: its top row, and there its leftmost
    // column. NthGroupCell names a group by this cell.
    [[gnu::always_inline]] static int FirstCell(const uint64_t (&g)[4]) {
        uint64_t rows = g[0] | g[1] | g[2] | g[3];
        rows |= rows >> 32;
        rows |= rows >> kLaneBits;
        const int row = __builtin_ctzll(rows);
        // The first word with a cell in that row, and its first lane.
        uint64_t inRow = (g[3] >> row) & kRow0;
        int column = 3 * kLanesPerWord;
        for (int i = 2; i >= 0; --i) {
            const uint64_t here = (g[i] >> row) & kRow0;
            if (here) inRow = here, column = i * kLanesPerWord;
        }
        return row * kColumns + column + __builtin_ctzll(inRow) / kLaneBits;
    }

    [[gnu::always_inline]] static bool GroupAtIn(const Planes& p, int cell, Lanes& group) {
        if (cell < 0 || cell >= kCells) return false;
        const int bit = FastBoard::BitOf(cell);
        const int colour = ColourAt(p, bit);
        if (colour < kBlue || colour > kPurple) return false;
        group = Flood(Single(bit), ColourMask(p, colour));
        return Count(group) >= 2 && !TouchesLastRow(group);
    }

    // Draws a cell among those with a same-coloured neighbour and keeps its
    // group with probability 2/size: every poppable group then has the same
    // chance.
    [[gnu::always_inline]] static bool RandomGroupIn(const Planes& p, Rng& rng, Lanes& group) {
        Lanes candidates = Pairs(p);
        for (int total = Count(candidates); total > 0;) {
            const int bit = SelectBit(candidates, int(rng.Below(uint32_t(total))));
            const Lanes g = Flood(Single(bit), ColourMask(p, ColourAt(p, bit)));
            if (TouchesLastRow(g)) {
                candidates &= ~g;
                total = Count(candidates);
                continue;
            }
            const int size = Count(g);
            if (size > 2 && rng.Below(uint32_t(size)) >= 2) continue;
            group = g;
            return true;
        }
        return false;
    }

    // Each popped cell is cut out of its lane: the cells below it rise by one.
    [[gnu::always_inline]] static void Rise(Planes& p, const uint64_t (&group)[4]) {
        for (int i = 0; i < 4; ++i) {
            uint64_t g = group[i];
            if constexpr (Isa::kBmi2) {
                // One lane at a time: gather the lane's kept bits to its bottom.
                while (g) {
                    const int shift = __builtin_ctzll(g) & ~(kLaneBits - 1);
                    const uint64_t lane = kLane << shift;
                    const uint64_t keep = lane & ~g;
                    g &= ~lane;
                    for (int k = 0; k < 3; ++k)
                        p[k][i] = (p[k][i] & ~lane) | (Isa::Pext(p[k][i], keep) << shift);
                }
            } else {
                // From the highest bit down, so that the lower positions stay valid.
                while (g) {
                    const int b = 63 - __builtin_clzll(g);
                    g &= ~(uint64_t(1) << b);
                    const uint64_t lane = kLane << (b & ~(kLaneBits - 1));
                    const uint64_t above = lane & ~((uint64_t(2) << b) - 1);  // rows below it on screen
                    const uint64_t keep = ~(above | (uint64_t(1) << b));
                    for (int k = 0; k < 3; ++k) p[k][i] = (p[k][i] & keep) | ((p[k][i] & above) >> 1);
                }
            }
        }
    }

    // Bit c: the top cell of column c is occupied.
    [[gnu::always_inline]] static uint32_t Tops(const Planes& p) {
        uint32_t tops = 0;
        for (int i = 0; i < 4; ++i) {
            const uint64_t occupied = p[0][i] | p[1][i] | p[2][i];
            if constexpr (Isa::kBmi2) {
                tops |= uint32_t(Isa::Pext(occupied, kRow0)) << (i * kLanesPerWord);
            } else {
                // Gathers the row-0 bits of the four lanes into bits 48..51.
                tops |= uint32_t((((occupied & kRow0) * 0x0001000200040008ull) >> 48) & 0xF) << (i * kLanesPerWord);
            }
        }
        return tops;
    }

    // A column whose top cell is empty is removed when some top cell to its
    // right is occupied; the columns right of the last occupied top stay.
    [[gnu::always_inline]] static void CloseEmptyColumns(Planes& p) {
        const uint32_t tops = Tops(p);
        if ((tops & (tops + 1)) == 0) return;  // occupied tops form one run from column 0
        const int lastTop = 31 - __builtin_clz(tops);
        uint64_t old[3][4];
        std::memcpy(old, p, sizeof old);
        std::memset(p, 0, sizeof old);
        int write = 0;
        for (int col = 0; col < kColumns; ++col) {
            if (col <= lastTop && !((tops >> col) & 1)) continue;
            for (int k = 0; k < 3; ++k) {
                const uint64_t lane = (old[k][col / kLanesPerWord] >> (col % kLanesPerWord * kLaneBits)) & kLane;
                p[k][write / kLanesPerWord] |= lane << (write % kLanesPerWord * kLaneBits);
            }
            ++write;
        }
    }

    [[gnu::always_inline]] static void PopIn(Planes& p, const uint64_t (&group)[4]) {
        Rise(p, group);
        CloseEmptyColumns(p);
    }

    // The entry points' bodies, with FastBoard's signatures.
    [[gnu::always_inline]] static bool GroupAt(const FastBoard& b, int cell, Bits& group) {
        Lanes g;
        if (!GroupAtIn(b.plane_, cell, g)) return false;
        Store(group.w, g);
        return true;
    }
    [[gnu::always_inline]] static bool AnyGroup(const FastBoard& b) {
        Lanes candidates = Pairs(b.plane_);
        while (!IsZero(candidates)) {
            const int bit = SelectBit(candidates, 0);
            const Lanes g = Flood(Single(bit), ColourMask(b.plane_, ColourAt(b.plane_, bit)));
            if (!TouchesLastRow(g)) return true;
            candidates &= ~g;
        }
        return false;
    }
    [[gnu::always_inline]] static bool RandomGroup(const FastBoard& b, Rng& rng, Bits& group, int& cell) {
        Lanes g;
        if (!RandomGroupIn(b.plane_, rng, g)) return false;
        Store(group.w, g);
        cell = FirstCell(group.w);
        return true;
    }
    [[gnu::always_inline]] static void Pop(FastBoard& b, const Bits& group) { PopIn(b.plane_, group.w); }
    [[gnu::always_inline]] static int Moves(const FastBoard& b, FastBoard::MoveList& moves) {
        Lanes candidates = Pairs(b.plane_);
        int n = 0;
        while (!IsZero(candidates)) {
            const int bit = SelectBit(candidates, 0);
            const Lanes g = Flood(Single(bit), ColourMask(b.plane_, ColourAt(b.plane_, bit)));
            candidates &= ~g;
            if (TouchesLastRow(g)) continue;
            Store(moves[n].group.w, g);
            moves[n].cell = FirstCell(moves[n].group.w);
            ++n;
        }
        return n;
    }
    [[gnu::always_inline]] static bool PlayOut(FastBoard& b, Rng& rng, std::vector<int>& cells,
                                               const std::atomic<bool>& abort) {
        alignas(32) uint64_t group[4];
        Rng local = rng;  // in registers, not written back at every draw
        bool finished = false;
        while (!abort.load(std::memory_order_relaxed)) {
            Lanes g;
            if (!RandomGroupIn(b.plane_, local, g)) {
                finished = true;
                break;
            }
            Store(group, g);
            cells.push_back(FirstCell(group));
            PopIn(b.plane_, group);
        }
        rng = local;
        return finished;
    }
};

}  // namespace zamfor
