// How the game draws its balloons: shaded bodies lit from the upper left,
// with a white glint, a darker rim and a string. Each colour has one or more
// shade sets; a balloon keeps its set as it rises.
#pragma once

#include <vector>

#include "Canvas.h"

namespace zamfor::sim {

class Game;

// One colour stop of a body's shading: at distance t from the light spot
// (in body radii) the body has colour c; between stops it blends linearly.
struct ShadeStop {
    double t;
    Pixel c;
};
using ShadeSet = std::vector<ShadeStop>;

// The shade sets of a colour (1 blue .. 5 purple), at least one each.
const std::vector<ShadeSet>& ShadeSets(int colour);

// A balloon where it is drawn: its body's middle in stage units (fractional
// while it rises).
struct BalloonSprite {
    int colour = 0;
    int shade = 0;
    double x = 0, y = 0;
    friend bool operator==(const BalloonSprite&, const BalloonSprite&) = default;
};

// Drawn in an art style's size and manner (1 or 2).
void DrawBalloon(Painter& stage, const BalloonSprite& b, int art = 1);
// Every balloon of the game's board as it stands now.
void DrawBalloons(Painter& stage, const Game& game);

}  // namespace zamfor::sim
