// The readable board primitives. The search uses the faster FastBoard, which
// is tested to make exactly the same groups and boards as these.
#pragma once

#include "board/BoardGeometry.h"
#include "board/Balloon.h"

namespace zamfor {

inline constexpr int kLastRowStart = (kRows - 1) * kColumns;  // first cell of the last row

// The cells the primitives look at: all 150, or fewer on a board read from a
// failed capture.
int BoardCells(const Board& board);
// Size of the group at `cell`; 0 when it reaches the last row or is colour 6.
// With `mark`, sets popMark on the group while filling.
int32_t GroupSize(Board& board, int cell, bool mark);
// Plain same-colour fill that sets `grouped`; no last-row or colour-6 rule.
int32_t MarkGroup(Board& board, int cell);
int32_t CountGroups(Board& board);
// Lowest cell of the n-th poppable group (n from 1) in cell order, or -1.
int NthGroupCell(Board& board, int n);
// Removes the popMark cells: balloons rise, then empty columns close leftwards.
void Collapse(Board& board);
int32_t CountBalloons(const Board& board);
int32_t CountColour(const Board& board, int32_t colour);
bool BoardsDiffer(const Board& a, const Board& b);

}  // namespace zamfor
