// What happened in the game, for tests and for PoppitSim's --record file.
#pragma once

#include <string>
#include <vector>

#include "Board.h"

namespace zamfor::sim {

struct SimEvent {
    enum class Kind {
        GameStart,     // game, seed
        Pop,           // game, colour, cells
        Dud,           // a click on a balloon that cannot be popped: cell
        Powerup,       // game, which (1 or 2), cell (the target), cells popped
        PowerupMissed, // which: dropped on no balloon
        Button,        // name
        Miss,          // a click that hit nothing: x, y (stage coordinates), t, and
                       // during "rise" or "loading" when it came too early
        GameOver,      // game, left (balloons left), score
        BoardCleared,  // game
        Screen,        // name: the screen now shown
        Zoom,          // value: the new zoom in percent
    };
    Kind kind = Kind::Miss;
    int game = 0;
    int colour = 0;
    int which = 0;
    int left = 0;
    int score = 0;
    int x = 0, y = 0;
    int value = 0;
    uint64_t seed = 0;
    uint32_t t = 0;      // the game's clock when it happened
    std::string during;  // for a miss: what the click was too early for
    Cell cell;
    std::vector<Cell> cells;
    std::string name;
};

const char* KindName(SimEvent::Kind k);
// One JSON object on one line, without the newline.
std::string ToJson(const SimEvent& e);

}  // namespace zamfor::sim
