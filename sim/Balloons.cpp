#include "Balloons.h"

#include <algorithm>
#include <cmath>

#include "Game.h"
#include "PageLayout.h"

namespace zamfor::sim {
namespace {

Pixel AlongStops(const ShadeSet& stops, double t) {
    if (t <= stops.front().t) return stops.front().c;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            const double span = stops[i].t - stops[i - 1].t;
            return Mix(stops[i - 1].c, stops[i].c, span > 0 ? (t - stops[i - 1].t) / span : 1.0);
        }
    }
    return stops.back().c;
}

}  // namespace

// Each body runs from a pale lit side through its colour to a deep shadow.
// The game's own colours sit on a thin band part-way round; some reds and
// blues are a shade off the usual, so only the narrower colours find them.
const std::vector<ShadeSet>& ShadeSets(int colour) {
    static const std::vector<ShadeSet> kSets[6] = {
        {},
        {   // blue: the usual, a greener blue, a slate blue
            {{0, {110, 110, 235}}, {0.60, {70, 70, 222}}, {0.70, {33, 33, 189}}, {0.74, {33, 33, 189}},
             {0.88, {20, 20, 140}}, {1.7, {12, 12, 85}}},
            {{0, {105, 140, 235}}, {0.58, {85, 125, 230}}, {0.66, {43, 71, 190}}, {0.69, {43, 71, 190}},
             {0.72, {29, 78, 197}}, {0.75, {29, 78, 197}}, {0.88, {20, 68, 150}}, {1.7, {12, 45, 95}}},
            {{0, {110, 140, 235}}, {0.60, {90, 130, 232}}, {0.70, {45, 70, 189}}, {0.74, {45, 70, 189}},
             {0.88, {28, 64, 140}}, {1.7, {15, 45, 90}}},
        },
        {   // red: the usual and a crimson
            {{0, {245, 140, 120}}, {0.60, {220, 100, 75}}, {0.70, {177, 53, 29}}, {0.74, {177, 53, 29}},
             {0.88, {130, 28, 14}}, {1.7, {85, 12, 6}}},
            {{0, {245, 140, 130}}, {0.60, {226, 14, 30}}, {0.70, {165, 18, 6}}, {0.74, {165, 18, 6}},
             {0.88, {118, 10, 4}}, {1.7, {80, 6, 3}}},
        },
        {   // green
            {{0, {130, 230, 110}}, {0.60, {70, 200, 50}}, {0.70, {25, 166, 1}}, {0.74, {25, 166, 1}},
             {0.88, {14, 120, 0}}, {1.7, {8, 70, 0}}},
        },
        {   // yellow
            {{0, {240, 225, 120}}, {0.60, {230, 212, 90}}, {0.70, {195, 176, 37}}, {0.74, {195, 176, 37}},
             {0.88, {150, 128, 18}}, {1.7, {100, 80, 8}}},
        },
        {   // purple
            {{0, {205, 110, 235}}, {0.60, {190, 90, 225}}, {0.70, {156, 43, 195}}, {0.74, {156, 43, 195}},
             {0.88, {110, 25, 140}}, {1.7, {70, 12, 90}}},
        },
    };
    return kSets[std::clamp(colour, 1, 5)];
}

namespace {

// The first style hangs a wiggly string under a pointed knot.
void DrawWigglyString(Painter& p, double cx, double bottom, Pixel knot) {
    const Pixel stringColour{70, 70, 80};
    for (int i = 0; i < 8; ++i) {
        const double wiggle = (i / 2) % 2;
        p.FillBox({cx - 0.5 + wiggle, bottom - 1 + i, cx + 0.5 + wiggle, bottom + i}, stringColour);
    }
    p.FillTriangle(cx - 3, bottom + 2, cx + 3, bottom + 2, cx, bottom - 3, knot);
}

// The second style ties a round knot and lets a thin ribbon trail to the left.
void DrawRibbon(Painter& p, double cx, double bottom, Pixel knot) {
    const Pixel ribbon{150, 120, 70};
    p.Line(cx, bottom + 2, cx - 2.5, bottom + 5, 1, ribbon);
    p.Line(cx - 2.5, bottom + 5, cx - 1, bottom + 8, 1, ribbon);
    p.FillCircle(cx, bottom + 0.5, 2.2, knot);
}

}  // namespace

void DrawBalloon(Painter& p, const BalloonSprite& b, int art) {
    const CellGeometry& geometry = CellsOfArt(art);
    const std::vector<ShadeSet>& sets = ShadeSets(b.colour);
    const ShadeSet& shade = sets[size_t(std::clamp(b.shade, 0, int(sets.size()) - 1))];
    const double cx = b.x + 0.5, cy = b.y + 0.5, rx = geometry.radiusX, ry = geometry.radiusY;
    // The light falls on the glint's place.
    const double lightU = double(geometry.glintFromBody.x) / rx, lightV = double(geometry.glintFromBody.y) / ry;
    // String and knot first, so the body covers their tops.
    if (art == 2) {
        DrawRibbon(p, cx, cy + ry, Darker(shade.back().c, 0.8));
    } else {
        DrawWigglyString(p, cx, cy + ry, Darker(shade.back().c, 0.8));
    }
    const double gx = cx + geometry.glintFromBody.x, gy = cy + geometry.glintFromBody.y;
    p.FillEllipse(cx, cy, rx, ry, [&](double x, double y) {
        const double u = (x - cx) / rx, v = (y - cy) / ry;
        Pixel c = AlongStops(shade, std::sqrt((u - lightU) * (u - lightU) + (v - lightV) * (v - lightV)));
        // A darker rim, and a soft glow round the glint.
        const double rho = std::sqrt(u * u + v * v);
        if (rho > 0.9) c = Mix(c, Darker(c, 0.55), std::min(1.0, (rho - 0.9) / 0.1));
        const double d = std::sqrt((x - gx) * (x - gx) + (y - gy) * (y - gy));
        if (d < 6) c = Lighter(c, 0.3 * (1 - d / 6));
        return c;
    });
    p.FillCircle(gx, gy, 3.5, {255, 255, 255});
}

void DrawBalloons(Painter& p, const Game& g) {
    for (const BalloonSprite& b : g.Sprites()) DrawBalloon(p, b, g.Options().art);
}

}  // namespace zamfor::sim
