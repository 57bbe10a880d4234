#include <gtest/gtest.h>

#include "Fixtures.h"
#include "solver/Board.h"

namespace zamfor {
namespace {

using testing::Colours;
using testing::MakeBoard;

struct GroupCase {
    const char* name;
    std::initializer_list<const char*> rows;
    int cell;
    int32_t size;
};

TEST(GroupSize, FollowsTheGameRules) {
    const GroupCase cases[] = {
        {"pair in the top row", {"11.............", "23............."}, 0, 2},
        {"single balloon", {"12............."}, 0, 1},
        {"empty cell", {".1............."}, 0, 0},
        {"winding group across rows", {"112............", "313............", "311............"}, 0, 5},
        {"unpoppable code", {"66............."}, 0, 0},
        {"group reaching the last row", {"1..............", "1..............", "1..............", "1..............",
                                          "1..............", "1..............", "1..............", "1..............",
                                          "1..............", "1.............."}, 0, 0},
        {"group stopping above the last row", {"1..............", "1..............", "1..............", "1..............",
                                                "1..............", "1..............", "1..............", "1..............",
                                                "1..............", "2.............."}, 0, 9},
        {"no wrap from column 14 to the next row", {"..............1", "1.............."}, 14, 1},
    };
    for (const GroupCase& c : cases) {
        Board b = MakeBoard(c.rows);
        EXPECT_EQ(GroupSize(b, c.cell, false), c.size) << c.name;
    }
}

TEST(GroupSize, MarkSetsPopMarkOnTheGroupOnly) {
    Board b = MakeBoard({"112............", "122............"});
    EXPECT_EQ(GroupSize(b, 0, true), 3);
    for (int i = 0; i < 150; ++i) EXPECT_EQ(b[i].popMark, (i == 0 || i == 1 || i == 15) ? 1 : 0) << i;
}

TEST(CountGroups, CountsPoppableGroupsAndNumbersThemByLowestCell) {
    // Groups: {0,1} colour 1, {3,18} colour 2, {20,21} colour 4; the 5s reach row 9.
    Board b = MakeBoard({"11.2...........", "...2.44........", "5..............", "5..............",
                         "5..............", "5..............", "5..............", "5..............",
                         "5..............", "5.............."});
    EXPECT_EQ(CountGroups(b), 3);
    EXPECT_EQ(NthGroupCell(b, 1), 0);
    EXPECT_EQ(NthGroupCell(b, 2), 3);
    EXPECT_EQ(NthGroupCell(b, 3), 20);
    EXPECT_EQ(NthGroupCell(b, 4), -1);
    for (const balloon& cell : b) EXPECT_EQ(cell.grouped, 0);
}

TEST(CountGroups, OnlyPairsInTheLastRowMeansNoGroup) {
    Board b = MakeBoard({"123451234512345", "234512345123451", "345123451234512", "451234512345123",
                         "512345123451234", "123451234512345", "234512345123451", "345123451234512",
                         "451234512345123", "11.22.33.44.55."});
    EXPECT_EQ(CountGroups(b), 0);
}

struct CollapseCase {
    const char* name;
    std::initializer_list<const char*> before;
    std::initializer_list<int> marked;
    std::initializer_list<const char*> after;
};

TEST(Collapse, RisesThenClosesColumns) {
    const CollapseCase cases[] = {
        {"marked top cell alone in its column closes the column", {"213............", ".4............."}, {0},
         {"13.............", "4.............."}},
        {"marked cell in the last row becomes empty",
         {"1..............", "1..............", "1..............", "1..............", "1..............",
          "1..............", "1..............", "1..............", "1..............", "2.............."},
         {135},
         {"1..............", "1..............", "1..............", "1..............", "1..............",
          "1..............", "1..............", "1..............", "1..............", "..............."}},
        {"two marked cells above each other both go", {"1..............", "1..............", "2.............."},
         {0, 15}, {"2.............."}},
        {"cells below rise by the number popped above", {"12.............", "13.............", "24.............", "3.............."},
         {0, 15}, {"22.............", "33.............", ".4............."}},
        {"empty columns between close up", {"1.2.3..........", "1.2.3.........."}, {2, 17},
         {"13.............", "13............."}},
    };
    for (const CollapseCase& c : cases) {
        Board b = MakeBoard(c.before);
        for (int m : c.marked) b[m].popMark = 1;
        Collapse(b);
        EXPECT_EQ(Colours(b), Colours(MakeBoard(c.after))) << c.name;
        for (const balloon& cell : b) EXPECT_EQ(cell.popMark, 0) << c.name;
    }
}

TEST(Collapse, PointsTravelWithTheirBalloons) {
    Board b = MakeBoard({"21.............", "3.............."});
    const Point wasBelow = b[15].point();
    const Point wasRight = b[1].point();
    b[0].popMark = 1;
    Collapse(b);
    EXPECT_EQ(b[0].point(), wasBelow);
    EXPECT_EQ(b[1].point(), wasRight);
    EXPECT_EQ(b[15].point(), kNoPoint);
}

TEST(Board, CountsAndComparisons) {
    Board a = MakeBoard({"1126...........", "3.............."});
    EXPECT_EQ(CountBalloons(a), 5);  // colour 6 counts as occupied
    EXPECT_EQ(CountColour(a, 1), 2);
    EXPECT_EQ(CountColour(a, 6), 1);
    Board b = a;
    EXPECT_FALSE(BoardsDiffer(a, b));
    b[3].attr = 1;
    EXPECT_TRUE(BoardsDiffer(a, b));
    b = a;
    b[0].x = 5;  // points are not compared
    EXPECT_FALSE(BoardsDiffer(a, b));
    b.pop_back();
    EXPECT_TRUE(BoardsDiffer(a, b));
    EXPECT_TRUE(BoardsDiffer(a, Board()));
}

TEST(Board, ShortBoardsFromAFailedCaptureAreSafe) {
    Board b = MakeBoard({"11.............", "11............."});
    b.resize(20);
    EXPECT_EQ(GroupSize(b, 0, true), 4);
    Collapse(b);
    EXPECT_EQ(CountBalloons(b), 0);
    EXPECT_EQ(b.size(), 20u);
    EXPECT_EQ(GroupSize(b, 149, false), 0);
}

}  // namespace
}  // namespace zamfor
