// The playouts' bit board must make exactly the groups and boards of the
// readable primitives, on random games that include odd boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <iterator>
#include <random>
#include <string>

#include "solver/Board.h"
#include "solver/FastBoard.h"

namespace zamfor {

inline void PrintTo(BitPath path, std::ostream* os) { *os << BitPathName(path); }

namespace {

// Every poppable group of the reference primitives, as sorted cell lists.
std::vector<std::vector<int>> ReferenceGroups(Board& b) {
    std::vector<std::vector<int>> groups;
    std::vector<bool> seen(150, false);
    for (int c = 0; c < 150; ++c) {
        if (seen[c] || GroupSize(b, c, false) < 2) continue;
        MarkGroup(b, c);
        std::vector<int> cells;
        for (int i = 0; i < 150; ++i)
            if (b[i].grouped) {
                cells.push_back(i);
                seen[i] = true;
                b[i].grouped = 0;
            }
        groups.push_back(cells);
    }
    return groups;
}

std::vector<int> Colours(const FastBoard& f) {
    std::vector<int> out;
    for (int i = 0; i < 150; ++i) out.push_back(f.Colour(i));
    return out;
}
std::vector<int> Colours(const Board& b) {
    std::vector<int> out;
    for (const balloon& c : b) out.push_back(c.colour);
    return out;
}

// Random boards: full ones, ones with holes (balloons under empty cells),
// unpoppable cells anywhere, and few colours so that groups grow large.
Board RandomBoard(std::mt19937& gen, int kind) {
    Board b(150);
    const int colours = kind == 2 ? 2 : 5;
    for (balloon& c : b) {
        c.colour = int(gen() % colours) + 1;
        if (kind == 1 && gen() % 6 == 0) c.colour = 0;
        if (kind == 1 && gen() % 25 == 0) c.colour = 6;
    }
    return b;
}

// Every path the processor has; the others cannot run here.
std::vector<BitPath> PathsHere() {
    std::vector<BitPath> paths;
    for (BitPath p : kBitPaths)
        if (CpuHasBitPath(p)) paths.push_back(p);
    return paths;
}

class FastBoardPath : public ::testing::TestWithParam<BitPath> {};

TEST_P(FastBoardPath, MakesTheSameGroupsAndBoardsAsThePrimitives) {
    std::mt19937 gen(12345);
    for (int game = 0; game < 300; ++game) {
        Board ref = RandomBoard(gen, game % 3);
        FastBoard fast(ref, GetParam());
        for (int step = 0;; ++step) {
            ASSERT_EQ(Colours(fast), Colours(ref)) << "game " << game << " step " << step;
            ASSERT_EQ(fast.Count(), CountBalloons(ref));
            const auto groups = ReferenceGroups(ref);
            ASSERT_EQ(fast.Groups(), groups) << "game " << game << " step " << step;
            ASSERT_EQ(int(groups.size()), CountGroups(ref));
            ASSERT_EQ(fast.AnyGroup(), !groups.empty());
            // The listed moves are the same groups, each named by its lowest
            // cell, in one order on every path.
            FastBoard::MoveList moves, portableMoves;
            const int count = fast.Moves(moves);
            ASSERT_EQ(count, int(groups.size()));
            ASSERT_EQ(FastBoard(ref, BitPath::kPortable).Moves(portableMoves), count);
            std::vector<std::vector<int>> listed;
            for (int i = 0; i < count; ++i) {
                ASSERT_EQ(moves[i].group, portableMoves[i].group);
                std::vector<int> cells;
                for (int c = 0; c < 150; ++c)
                    if (moves[i].group.Test(FastBoard::BitOf(c))) cells.push_back(c);
                ASSERT_EQ(moves[i].cell, cells[0]);
                listed.push_back(cells);
            }
            std::sort(listed.begin(), listed.end());
            ASSERT_EQ(listed, groups) << "game " << game << " step " << step;
            for (int c = 0; c < 150; ++c) {
                Bits g;
                ASSERT_EQ(fast.GroupAt(c, g), GroupSize(ref, c, false) >= 2) << c;
            }
            if (groups.empty()) break;
            // Pop a random group, entered at a random cell of it.
            const auto& chosen = groups[gen() % groups.size()];
            const int cell = chosen[gen() % chosen.size()];
            Bits g;
            ASSERT_TRUE(fast.GroupAt(cell, g));
            fast.Pop(g);
            GroupSize(ref, cell, true);
            Collapse(ref);
        }
    }
}

// Every path draws the same groups from the same generator, and a whole
// playout pops what RandomGroup and Pop pop step by step.
TEST_P(FastBoardPath, DrawsAndPlaysOutAsThePortablePath) {
    std::mt19937 gen(777);
    const std::atomic<bool> noAbort{false};
    for (int game = 0; game < 100; ++game) {
        const Board b = RandomBoard(gen, game % 3);
        FastBoard portable(b, BitPath::kPortable), path(b, GetParam()), whole(b, GetParam());
        Rng r1(game), r2(game), r3(game);
        std::vector<int> stepCells;
        for (;;) {
            Bits g1, g2;
            int c1 = -1, c2 = -1;
            const bool more = portable.RandomGroup(r1, g1, c1);
            ASSERT_EQ(path.RandomGroup(r2, g2, c2), more) << "game " << game;
            if (!more) break;
            ASSERT_EQ(g2, g1);
            ASSERT_EQ(c2, c1);
            stepCells.push_back(c1);
            portable.Pop(g1);
            path.Pop(g2);
        }
        std::vector<int> cells;
        EXPECT_TRUE(whole.PlayOut(r3, cells, noAbort));
        EXPECT_EQ(cells, stepCells) << "game " << game;
        EXPECT_EQ(Colours(whole), Colours(portable));
        EXPECT_EQ(r3.Next(), r1.Next());
    }
}

// The drawn group is named by its lowest cell, the cell NthGroupCell gives
// for it, whichever of its cells the draw landed on.
TEST_P(FastBoardPath, RandomGroupNamesTheLowestCellOfTheGroup) {
    std::mt19937 gen(31);
    for (int game = 0; game < 60; ++game) {
        Board ref = RandomBoard(gen, game % 3);
        FastBoard fast(ref, GetParam());
        Rng rng(game);
        Bits g;
        int cell = -1;
        while (fast.RandomGroup(rng, g, cell)) {
            const auto groups = fast.Groups();
            const auto it = std::find_if(groups.begin(), groups.end(),
                                         [&](const std::vector<int>& cells) { return g.Test(FastBoard::BitOf(cells[0])); });
            ASSERT_NE(it, groups.end());
            EXPECT_EQ(cell, (*it)[0]);
            EXPECT_EQ(cell, NthGroupCell(ref, int(it - groups.begin()) + 1)) << "game " << game;
            fast.Pop(g);
            GroupSize(ref, cell, true);
            Collapse(ref);
        }
    }
}

TEST_P(FastBoardPath, PlayOutStopsWhenAborted) {
    std::mt19937 gen(5);
    FastBoard fast(RandomBoard(gen, 0), GetParam());
    Rng rng(1);
    std::vector<int> cells;
    const std::atomic<bool> abort{true};
    EXPECT_FALSE(fast.PlayOut(rng, cells, abort));
    EXPECT_TRUE(cells.empty());
}

INSTANTIATE_TEST_SUITE_P(EachPathHere, FastBoardPath, ::testing::ValuesIn(PathsHere()),
                         [](const ::testing::TestParamInfo<BitPath>& info) {
                             std::string name = BitPathName(info.param);
                             std::replace(name.begin(), name.end(), '+', '_');
                             return name;
                         });

TEST(FastBoard, PathsAreOrderedAndTheBestIsOneTheProcessorHas) {
    EXPECT_TRUE(CpuHasBitPath(BitPath::kPortable));
    EXPECT_TRUE(CpuHasBitPath(BestBitPath()));
    // Each path needs what the one before it needs.
    for (size_t i = 1; i < std::size(kBitPaths); ++i) {
        if (CpuHasBitPath(kBitPaths[i])) {
            EXPECT_TRUE(CpuHasBitPath(kBitPaths[i - 1]));
        }
    }
}

TEST(FastBoard, ShortBoardsCountMissingCellsAsEmpty) {
    Board b(20);
    for (balloon& c : b) c.colour = 3;
    FastBoard fast(b);
    EXPECT_EQ(fast.Count(), 20);
    EXPECT_EQ(fast.Colour(20), 0);
    EXPECT_EQ(fast.Groups().size(), 1u);
}

TEST(FastBoard, RandomGroupIsUniformOverGroups) {
    // One group of 2 and one of 8: a draw by cell would favour the big one 4:1.
    Board b(150);
    b[0].colour = b[1].colour = 1;
    for (int i : {3, 4, 5, 6, 18, 19, 20, 21}) b[i].colour = 2;
    FastBoard fast(b);
    Rng rng(7);
    int small = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        Bits g;
        int cell = -1;
        ASSERT_TRUE(fast.RandomGroup(rng, g, cell));
        if (g.Count() == 2) ++small;
        ASSERT_TRUE(g.Test(FastBoard::BitOf(cell)));
    }
    EXPECT_NEAR(double(small) / draws, 0.5, 0.02);
}

}  // namespace
}  // namespace zamfor
