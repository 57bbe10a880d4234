// The page's near-white spots, as the tests of both art styles count them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/Types.h"
#include "sim/Canvas.h"

namespace zamfor::sim {

inline bool NearWhite(const Canvas& c, int x, int y, int tolerance) {
    const Pixel p = c.Get(x, y);
    return c.Inside(x, y) && p.r >= 255 - tolerance && p.g >= 255 - tolerance && p.b >= 255 - tolerance;
}

// The bounding box of the near-white spot that holds (x, y), 4-connected.
inline Rect SpotAt(const Canvas& c, int x, int y, int tolerance, std::vector<uint8_t>& seen) {
    Rect box{x, y, x, y};
    std::vector<Point> todo{{x, y}};
    seen[size_t(y) * c.Width() + x] = 1;
    while (!todo.empty()) {
        const Point q = todo.back();
        todo.pop_back();
        box = {std::min(box.left, q.x), std::min(box.top, q.y), std::max(box.right, q.x), std::max(box.bottom, q.y)};
        for (const Point d : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}}) {
            const Point r{q.x + d.x, q.y + d.y};
            if (!NearWhite(c, r.x, r.y, tolerance) || seen[size_t(r.y) * c.Width() + r.x]) continue;
            seen[size_t(r.y) * c.Width() + r.x] = 1;
            todo.push_back(r);
        }
    }
    return box;
}

}  // namespace zamfor::sim
