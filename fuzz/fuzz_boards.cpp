// Board files: whatever the text, a parsed board is 150 cells of colours 0..6
// that print back to a text that parses the same; on each board the solver's
// two implementations of the rules agree about the first pop.
#include "FuzzSupport.h"
#include "solver/Board.h"
#include "solver/BoardText.h"
#include "solver/FastBoard.h"

using namespace zamfor;
using namespace zamfor::fuzz;

namespace {

std::vector<int32_t> Colours(const Board& board) {
    std::vector<int32_t> colours;
    for (const balloon& b : board) colours.push_back(b.colour);
    return colours;
}

void CheckRules(Board board) {
    const FastBoard fast(board);
    const std::vector<std::vector<int>> groups = fast.Groups();
    FUZZ_CHECK(int(groups.size()) == CountGroups(board));
    if (groups.empty()) return;

    const int cell = NthGroupCell(board, 1);
    FUZZ_CHECK(cell == groups.front().front());
    const int32_t size = GroupSize(board, cell, true);
    FUZZ_CHECK(size == int32_t(groups.front().size()) && size >= 2);
    // No balloon count is checked: a file may hold balloons under an empty
    // top cell, which closing the column drops, as the game never shows them.
    Collapse(board);

    FastBoard popped = fast;
    Bits group;
    FUZZ_CHECK(popped.GroupAt(cell, group));
    popped.Pop(group);
    for (int k = 0; k < kCells; ++k) FUZZ_CHECK(popped.Colour(k) == board[size_t(k)].colour);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const BoardTextResult result = ParseBoards(std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(result.boards.empty() != result.error.empty());
    std::string printed;
    for (const Board& board : result.boards) {
        FUZZ_CHECK(board.size() == size_t(kCells));
        for (const balloon& b : board) {
            FUZZ_CHECK(b.colour >= kEmpty && b.colour <= kUnpoppable);
            FUZZ_CHECK(b.x == -1 && b.y == -1);
        }
        if (!printed.empty()) printed += '\n';
        printed += FormatBoard(board);
    }
    if (result.boards.empty()) return 0;

    const BoardTextResult again = ParseBoards(printed);
    FUZZ_CHECK(again.error.empty() && again.boards.size() == result.boards.size());
    for (size_t i = 0; i < again.boards.size(); ++i)
        FUZZ_CHECK(Colours(again.boards[i]) == Colours(result.boards[i]));

    // A file of many boards is the same check many times over.
    for (size_t i = 0; i < result.boards.size() && i < 4; ++i) CheckRules(result.boards[i]);
    return 0;
}
