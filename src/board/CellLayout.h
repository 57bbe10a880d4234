// Geometry of the game board as the game draws it, relative to the top-left
// corner of the board area. The reader takes the cell rectangles from bps.txt;
// this default is what the simulated game draws and what bps.txt ships with.
#pragma once

#include "board/BoardGeometry.h"
#include "platform/Geometry.h"
#include "platform/Types.h"

namespace zamfor {

inline constexpr int kCellPitchX = 36;
inline constexpr int kCellPitchY = 44;
inline constexpr int kCellSquare = 32;  // side of a bps.txt rectangle

// The bps.txt rectangle of a cell; its centre is where the balloon's highlight sits.
constexpr Rect DefaultCellRect(int row, int col) {
    const int left = 2 + kCellPitchX * col;
    const int top = 2 + kCellPitchY * row;
    return Rect{left, top, left + kCellSquare - 1, top + kCellSquare - 1};
}

// The sample point lies this far right of and below the layout square's centre,
// on the balloon's body; the colours are counted in the square this far
// around it.
inline constexpr Point kSampleOffset{6, 18};
inline constexpr int32_t kSampleSquareHalf = 7;

// Some boards are drawn this far to the left of the layout file's cells.
inline constexpr int32_t kShiftedLayoutOffset = -17;

// Board area relative to the anchor (ax, ay): (ax-470, ay-527, ax+70, ay-70).
inline constexpr Rect kBoardAreaFromAnchor{-470, -527, 70, -70};

}  // namespace zamfor

namespace zamfor {

// Where a balloon of the default layout is clicked, for a board area whose
// top-left corner is `boardOrigin` (window coordinates).
constexpr Point DefaultSamplePoint(int row, int col, Point boardOrigin) {
    const Point c = RectCentre(DefaultCellRect(row, col));
    return Point{boardOrigin.x + c.x + kSampleOffset.x, boardOrigin.y + c.y + kSampleOffset.y};
}

// The board area's origin for the anchor the simulated game usually shows.
inline constexpr Point kDefaultAnchor{600, 560};
inline constexpr Point kDefaultBoardOrigin{kDefaultAnchor.x + kBoardAreaFromAnchor.left,
                                           kDefaultAnchor.y + kBoardAreaFromAnchor.top};

}  // namespace zamfor
