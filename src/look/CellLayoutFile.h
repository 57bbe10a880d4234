// The cell layout file (bps.txt): the board's cell rectangles relative to the
// board area's top-left corner, one or more "{left,top,right,bottom}" per line.
// The file is outside input: whatever it holds, reading it must neither
// overflow nor run away with memory.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace zamfor {

// No board coordinate comes near this; a larger value means a garbled file.
inline constexpr int32_t kMaxLayoutCoordinate = 100000;

// The rectangles in file order. Each line is cut into tokens at '{', ',' and
// '}'; a token's value is its optional sign and leading decimal digits (0
// without digits); only values above 0 count, and every four counting values
// of one line make a rectangle (leftovers are dropped at the line's end).
// A value above kMaxLayoutCoordinate makes the whole file unusable: empty.
// Reading stops once there are more rectangles than a board has cells,
// since such a layout cannot be used anyway.
std::vector<Rect> ParseCellLayout(std::istream& in);

// The same for a file; empty when it cannot be opened.
std::vector<Rect> LoadCellLayout(const std::string& path);

}  // namespace zamfor
