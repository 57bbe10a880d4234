#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/Board.h"
#include "solver/Strategy.h"

namespace zamfor {
namespace {

using testing::MakeBoard;
using testing::PointOf;

TEST(TargetForSetting, MapsTheThreeChoices) {
    EXPECT_EQ(TargetForSetting(0), 0);
    EXPECT_EQ(TargetForSetting(1), 5);
    EXPECT_EQ(TargetForSetting(2), 10);  // "any number of" still aims at 10
    EXPECT_EQ(TargetForSetting(-1), 10);
}

// A board with exactly n balloons in a pattern without groups.
Board BoardWith(int n) {
    Board b(150);
    for (int i = 0; i < n; ++i) b[i].colour = ((i / 15) + (i % 15)) % 2 ? 3 : 5;
    return b;
}

TEST(AdjustGoal, FollowsTargetAndBalloonsLeft) {
    struct Case {
        int32_t target, goal, balloons;
        int32_t goalAfter;
        bool planUpdate;
    } cases[] = {
        {5, 5, 50, 0, true},    // 45..55 left with target 5: aim at a clear board
        {5, 5, 56, 5, false},
        {10, 10, 45, 0, true},
        {10, 10, 44, 10, false},
        {0, 3, 41, 0, true},    // relaxed goal goes back to the target above 40
        {0, 3, 40, 3, false},
        {0, 0, 50, 0, false},   // target 0 never gets the 45..55 rule
    };
    for (const Case& c : cases) {
        SolverState s;
        s.target = c.target;
        s.goal = c.goal;
        s.planUpdate = false;
        s.currentBoard = BoardWith(c.balloons);
        AdjustGoal(s);
        EXPECT_EQ(s.goal.load(), c.goalAfter) << c.target << "/" << c.goal << "/" << c.balloons;
        EXPECT_EQ(s.planUpdate.load(), c.planUpdate) << c.target << "/" << c.goal << "/" << c.balloons;
    }
}

TEST(SuperPopSearch, TakesAGroupOfSixAvailableNow) {
    // A group of 6 now (lowest cell 16), and a pair whose pop would make 8.
    Board b = MakeBoard({"2332...........", "1111113........", "3434343........"});
    EXPECT_EQ(SuperPopSearch(b, CountBalloons(b)), PointOf(1, 0));
}

TEST(SuperPopSearch, LooksThreePopsAheadOnlyBelow35Balloons) {
    // Three stacked pairs in column 3 separate two runs of three 1s; only
    // after all three pops do the runs join into six.
    Board b = MakeBoard({"1112111........", "...2...........", "...3...........", "...3...........",
                         "...4...........", "...4..........."});
    EXPECT_EQ(SuperPopSearch(b, 34), PointOf(0, 3));
    EXPECT_EQ(SuperPopSearch(b, 35), kNoPoint);
}

TEST(SuperPopSearch, NoneWithoutAnySuperPop) {
    Board b = MakeBoard({"11.............", "23............."});
    EXPECT_EQ(SuperPopSearch(b, CountBalloons(b)), kNoPoint);
}

TEST(FindBlocker, FindsTheBalloonBetweenTwoOfAColour) {
    struct Case {
        const char* name;
        std::initializer_list<const char*> rows;
        Point expected;
    } cases[] = {
        {"row pattern with nothing below the middle", {"121............", "3.3............"}, PointOf(0, 1)},
        {"column pattern", {"1..............", "2..............", "1.............."}, PointOf(1, 0)},
        {"second of the colour diagonally below right", {"12.............", "31............."}, PointOf(0, 1)},
        {"second of the colour diagonally below left", {".21............", ".1............."}, PointOf(0, 1)},
        {"nothing separates anything", {"11.............", "22............."}, kNoPoint},
    };
    for (const Case& c : cases) EXPECT_EQ(FindBlocker(MakeBoard(c.rows)), c.expected) << c.name;
}

TEST(RarestColourBalloon, TiesGoToTheColourExaminedLater) {
    // Red 3, blue 2, green 2, yellow 3: blue and green tie, green wins.
    Board b = MakeBoard({"2221133444.....", "6.............."});
    EXPECT_EQ(RarestColourBalloon(b), PointOf(0, 5));
    EXPECT_EQ(RarestColourBalloon(MakeBoard({"66............."})), kNoPoint);
}

TEST(FindDiagonalPair, ChecksNoColumnAtTheEdges) {
    // Column 14 and column 0 two rows down: a "diagonal" across the edge.
    Board b = MakeBoard({"..............3", "...............", ".3.............", "..............."});
    EXPECT_EQ(FindDiagonalPair(b), kNoPoint);
    Board edge = MakeBoard({"..............3", "...............", "3.............."});
    // 14 + 16 = 30: row 2, column 0.
    EXPECT_EQ(FindDiagonalPair(edge), PointOf(0, 14));
    EXPECT_EQ(FindDiagonalPair(MakeBoard({"1..............", ".1............."})), PointOf(0, 0));
}

TEST(ColumnColourCount, CountsTheCellsColourInItsColumn) {
    Board b = MakeBoard({"1..............", "1..............", "2..............", "1.............."});
    EXPECT_EQ(ColumnColourCount(b, 15), 3);
    EXPECT_EQ(ColumnColourCount(b, 30), 1);
}

}  // namespace
}  // namespace zamfor
