// The board's size and the numbering of its cells: index = row * kColumns + column,
// row 0 the row balloons rise to, column 0 the side empty columns close towards.
#pragma once

#include <cassert>

namespace zamfor {

inline constexpr int kRows = 10;
inline constexpr int kColumns = 15;
inline constexpr int kCells = kRows * kColumns;

constexpr bool IsCell(int cell) { return 0 <= cell && cell < kCells; }

constexpr int RowOf(int cell) {
    assert(IsCell(cell));
    return cell / kColumns;
}

constexpr int ColumnOf(int cell) {
    assert(IsCell(cell));
    return cell % kColumns;
}

constexpr int CellAt(int row, int column) {
    assert(0 <= row && row < kRows && 0 <= column && column < kColumns);
    return row * kColumns + column;
}

}  // namespace zamfor
