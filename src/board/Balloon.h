// One cell of the game board as the reader and the solver share it.
#pragma once

#include <cstdint>
#include <vector>

#include "board/BoardGeometry.h"
#include "platform/Types.h"

namespace zamfor {

// Colour codes of a cell.
enum BalloonColour : int32_t {
    kEmpty = 0,
    kBlue = 1,
    kRed = 2,
    kGreen = 3,
    kYellow = 4,
    kPurple = 5,
    kUnpoppable = 6,  // something in the top row that is no balloon colour
};

class balloon {
public:
    uint8_t reserved = 0;
    uint8_t grouped = 0;   // set while groups are being enumerated
    uint8_t popMark = 0;   // set on the group chosen to be popped
    int32_t attr = 0;      // compared together with the colour
    int32_t colour = kEmpty;
    int32_t x = -1;        // window coordinates of the balloon; travel with it
    int32_t y = -1;

    Point point() const { return Point{x, y}; }
};

// kCells cells in the order of BoardGeometry.h.
using Board = std::vector<balloon>;

}  // namespace zamfor
