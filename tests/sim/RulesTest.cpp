// The game's rules: what may be popped and how the board settles.
#include <gtest/gtest.h>

#include "BoardText.h"
#include "sim/Board.h"

namespace zamfor::sim {
namespace {

using testing::kEmptyRow;
using testing::Parse;
using testing::Rows;

TEST(Rules, WhatMayBePopped) {
    struct Case {
        const char* name;
        std::string board;
        int row, col;
        bool poppable;
    };
    std::string lastRow = Rows({"1..............", "1..............", "1..............", "1..............",
                                "1..............", "1..............", "1..............", "1..............",
                                "1..............", "1.............."});
    const Case cases[] = {
        {"pair", Rows({"11.............", "2.............."}), 0, 0, true},
        {"single", Rows({"12.............", "2.............."}), 0, 0, false},
        {"diagonal only", Rows({"12.............", "21............."}), 0, 0, false},
        {"empty cell", Rows({"11............."}), 0, 5, false},
        {"column reaching row 9", lastRow, 0, 0, false},
        {"unrecognised colour", Rows({"66............."}), 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.board).CanPop(c.row, c.col), c.poppable);
    }
}

TEST(Rules, BalloonsRiseAndEmptyColumnsCloseLeft) {
    Board b = Parse(Rows({"213............", "214............", "2.5............"}));
    b.Remove(b.GroupAt(0, 0));  // column 0 empties entirely
    EXPECT_EQ(FormatBoard(b), Rows({"13.............", "14.............", ".5............."}));
    b.Remove({{0, 1}});  // the 3: the 4 and the 5 rise
    EXPECT_EQ(FormatBoard(b), Rows({"14.............", "15............."}));
}

TEST(Rules, DiagonalGroupJoinsCornerNeighbours) {
    const Board b = Parse(Rows({"1.1............", ".1.............", "..2............"}));
    EXPECT_EQ(b.GroupAt(0, 0).size(), 1u);
    EXPECT_EQ(b.DiagonalGroupAt(0, 0).size(), 3u);
}

TEST(Rules, HasMoveIgnoresGroupsOnTheLastRow) {
    Board b;
    b.Set(9, 0, 1);
    b.Set(9, 1, 1);
    EXPECT_FALSE(b.HasMove());
    b.Set(8, 0, 2);
    b.Set(8, 1, 2);
    EXPECT_TRUE(b.HasMove());
}

TEST(Rules, RandomBoardsAreFullAndRepeatable) {
    const Board a = Board::Random(7);
    EXPECT_EQ(a.CountBalloons(), 150);
    EXPECT_EQ(a, Board::Random(7));
    EXPECT_NE(a, Board::Random(8));
}

TEST(BoardFile, RoundTripsAndRejectsMalformedFiles) {
    const Board a = Board::Random(3);
    Board b;
    ASSERT_TRUE(ParseBoard("# a comment\n" + FormatBoard(a), b));
    EXPECT_EQ(a, b);
    std::string error;
    EXPECT_FALSE(ParseBoard(Rows({"1234"}), b, &error));
    EXPECT_FALSE(ParseBoard(Rows({"x.............."}), b, &error));
    EXPECT_FALSE(ParseBoard(kEmptyRow, b, &error));
    EXPECT_FALSE(ParseBoard(Rows({}) + kEmptyRow, b, &error));
}

}  // namespace
}  // namespace zamfor::sim
