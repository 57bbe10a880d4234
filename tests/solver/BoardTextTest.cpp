/*
 * Tests ParseBoards and FormatBoard on text boards of ten rows of fifteen cells, with '.' for an
 * empty cell and 1 to 6 for colours. One test reads two boards separated by blank lines and
 * comment lines, one ending in CRLF, and formats the first back unchanged. The other checks that
 * each malformed text gives its exact error message and no boards.
 */
#include <gtest/gtest.h>

#include "solver/BoardText.h"

namespace zamfor {
namespace {

// Columns 0 to 5 hold colours 1 to 6 and the other nine cells are empty, so cell 5 has colour 6
// and cell 6 is empty.
const std::string kRow = "123456.........\n";

std::string Rows(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kRow;
    return s;
}

TEST(ParseBoards, ReadsBoardsCommentsAndLineEnds) {
    // The second board's tenth row ends in CRLF and puts colour 1 in its last column, which is
    // cell 9*15+14 = 149.
    const std::string text = "# two boards\n" + Rows(10) + "\n\n# next\n" + Rows(9) + "..............1\r\n";
    const BoardTextResult r = ParseBoards(text);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.boards.size(), 2u);
    EXPECT_EQ(r.boards[0][5].colour, 6);
    EXPECT_EQ(r.boards[0][6].colour, 0);
    EXPECT_EQ(r.boards[1][149].colour, 1);
    EXPECT_EQ(r.boards[1][0].point(), kNoPoint);
    EXPECT_EQ(FormatBoard(r.boards[0]), Rows(10));
}

TEST(ParseBoards, NamesTheLineOfAMalformedFile) {
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {Rows(9), "line 9: board starting at line 1 has 9 rows, expected 10"},
        {Rows(3) + "\n" + Rows(10), "line 4: board starting at line 1 has 3 rows, expected 10"},
        {Rows(11), "line 11: board has more than 10 rows (boards are separated by blank lines)"},
        {Rows(2) + "12345\n" + Rows(7), "line 3: expected 15 cells, got 5"},
        {Rows(4) + "1234567........\n" + Rows(5), "line 5: unexpected character '7' in column 7 (use '.' or 1 to 6)"},
        {"# nothing\n\n", "line 2: no board found"},
        {"", "line 0: no board found"},
    };
    for (const Case& c : cases) {
        const BoardTextResult r = ParseBoards(c.text);
        EXPECT_EQ(r.error, c.error);
        EXPECT_TRUE(r.boards.empty());
    }
}

}  // namespace
}  // namespace zamfor
