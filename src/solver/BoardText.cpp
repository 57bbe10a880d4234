/*
 * Reads and writes the text form of boards. ParseBoards goes line by line, gathering kRows rows of
 * kColumns cells into `current` and moving it into the result at each blank line and at the end.
 * Any error drops every board read so far and names the line.
 */
#include "solver/BoardText.h"

#include <sstream>

#include "board/CellLayout.h"

namespace zamfor {

BoardTextResult ParseBoards(const std::string& text) {
    BoardTextResult result;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    Board current;
    int rows = 0;
    int firstLine = 0;
    // Returns a copy of result, so each error path both clears the boards and ends the parse.
    auto fail = [&](int at, const std::string& what) {
        result.boards.clear();
        result.error = "line " + std::to_string(at) + ": " + what;
        return result;
    };
    auto finish = [&]() {
        // Nothing pending: repeated blank lines, or blank lines before the first board, are
        // accepted.
        if (rows == 0) return true;
        if (rows != kRows) return false;
        result.boards.push_back(current);
        current.clear();
        rows = 0;
        return true;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // Accepts CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A comment line inside a board neither ends it nor counts as a row.
        if (!line.empty() && line[0] == '#') continue;
        if (line.find_first_not_of(" \t") == std::string::npos) {
            if (!finish()) return fail(lineNo, "board starting at line " + std::to_string(firstLine) + " has " +
                                                   std::to_string(rows) + " rows, expected " + std::to_string(kRows));
            continue;
        }
        // A row past kRows with no blank line before it; checked before the width, so this is the
        // error reported.
        if (rows == kRows) return fail(lineNo, "board has more than " + std::to_string(kRows) + " rows (boards are separated by blank lines)");
        if (line.size() != size_t(kColumns)) return fail(lineNo, "expected " + std::to_string(kColumns) + " cells, got " + std::to_string(line.size()));
        if (rows == 0) firstLine = lineNo;
        for (size_t i = 0; i < line.size(); ++i) {
            const char ch = line[i];
            balloon b;
            // '1' to '6' give codes 1 to 6; '.' keeps the default balloon.
            if (ch >= '1' && ch <= '6') {
                b.colour = ch - '0';
            } else if (ch != '.') {
                return fail(lineNo, std::string("unexpected character '") + ch + "' in column " + std::to_string(i + 1) +
                                        " (use '.' or 1 to 6)");
            }
            current.push_back(b);
        }
        ++rows;
    }
    if (!finish())
        return fail(lineNo, "board starting at line " + std::to_string(firstLine) + " has " + std::to_string(rows) +
                                " rows, expected " + std::to_string(kRows));
    // Empty text, or text of only comments and blank lines.
    if (result.boards.empty()) return fail(lineNo, "no board found");
    return result;
}

std::string FormatBoard(const Board& board) {
    std::string out;
    for (size_t i = 0; i < board.size(); ++i) {
        const int32_t c = board[i].colour;
        out += c == kEmpty ? '.' : char('0' + c);
        // A newline after each full row only, and none between boards.
        if (ColumnOf(int(i)) == kColumns - 1) out += '\n';
    }
    return out;
}

void AssignDefaultPoints(Board& board, Point boardOrigin) {
    for (size_t i = 0; i < board.size(); ++i) {
        balloon& b = board[i];
        const Point p = b.colour == kEmpty ? kNoPoint : DefaultSamplePoint(RowOf(int(i)), ColumnOf(int(i)), boardOrigin);
        b.x = p.x;
        b.y = p.y;
    }
}

}  // namespace zamfor
