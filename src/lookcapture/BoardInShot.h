// A full board in a screenshot, from the balloons alone: the lattice of its
// highlights, the field they stand on, the board area the field shows and
// the anchor the area hangs from.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/CellLayout.h"
#include "look/Look.h"
#include "platform/Geometry.h"
#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

// Highlights: white within this, as the reader finds them.
inline constexpr int32_t kHighlightTolerance = 60;
inline constexpr int32_t kHighlightMaxSide = 11;
// The most highlights' sides a screenshot at up to twice the page's size shows.
inline constexpr int32_t kShotHighlightMaxSide = 2 * kHighlightMaxSide + 2;
// The board area's size (inclusive).
inline constexpr int32_t kBoardWidth = kBoardAreaFromAnchor.right - kBoardAreaFromAnchor.left + 1;
inline constexpr int32_t kBoardHeight = kBoardAreaFromAnchor.bottom - kBoardAreaFromAnchor.top + 1;
// A game may draw its field a few pixels past the board area or short of
// it; the field's top-left corner is taken for the board area's.
inline constexpr int32_t kFieldSlack = 6;

// The lattice of a full board in a picture at 100 %: the highlights' centres,
// row by row; empty (with why) when the picture shows no full board.
struct BoardLattice {
    std::vector<Point> centres;  // 150, row-major
    double pitchX = 0, pitchY = 0;
    int seen = 0;  // highlights of any kind
    std::string why;  // empty when found
};
BoardLattice FindBoardLattice(const PixelImage& page, int32_t maxSide);

struct BoardFound {
    BoardLattice lattice;
    FieldColour field;
    Rect area;  // the field's rectangle: the board area, give or take kFieldSlack
    std::string why;
};
BoardFound FindBoard(const PixelImage& page, int32_t maxSide);

// The anchor's picture is a button of its own on the bar below the board:
// the middle of the object nearest rough, where its size is the picture's;
// else rough.
Point RefineAnchor(const PixelImage& page, Point rough);
// The anchor of a board found: where its field puts it, to the pixel by its button.
Point BoardAnchor(const PixelImage& page, const BoardFound& board);

int32_t ChannelDistance(ColorRef a, ColorRef b);

// The bounds of the pixels of area joined to start (itself counted) through
// pixels that are inside(from, to), across and down or, with diagonal, also
// slanting.
template <class Inside>
Rect JoinedBounds(const Rect& area, Point start, bool diagonal, Inside inside) {
    const int32_t w = area.Width();
    std::vector<uint8_t> seen(size_t(w) * size_t(area.Height()), 0);
    auto mark = [&](Point p) -> uint8_t& { return seen[size_t(p.y - area.top) * size_t(w) + size_t(p.x - area.left)]; };
    std::vector<Point> todo{start};
    mark(start) = 1;
    Rect bounds{start.x, start.y, start.x, start.y};
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        bounds = UnionRect(bounds, Rect{p.x, p.y, p.x, p.y});
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                const Point q{p.x + dx, p.y + dy};
                if (!PointInRect(area, q) || mark(q)) continue;
                mark(q) = 1;
                if (inside(p, q)) todo.push_back(q);
            }
    }
    return bounds;
}


}  // namespace zamfor
