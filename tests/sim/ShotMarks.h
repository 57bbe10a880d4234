// Where a player would mark the game's pictures on the simulated screens:
// the middle of every picture that neither a full board nor a difference
// between two screenshots gives, where the page draws it (both art styles
// draw each picture at the same place).
#pragma once

#include <vector>

#include "lookcapture/LookCapture.h"
#include "sim/Assets.h"
#include "sim/Screen.h"

namespace zamfor::sim {

// The pictures the capture takes from a full board by itself.
inline bool TakenFromTheBoard(int id) {
    return id == 169 || id == 168 || id == 243 || id == 242 || id == 183 || id == 184;
}

// The end's pop-up and the cleared board's button: the board before they
// show and after.
inline bool TakenFromADifference(int id) { return id == 229 || id == 181; }
inline bool ShownOverTheBoard(Screen screen) { return screen == Screen::BoardEnd || screen == Screen::BoardCleared; }

inline std::vector<LookMark> MarksOn(Screen screen) {
    std::vector<LookMark> marks;
    for (const ReferenceCut& cut : kReferenceCuts)
        if (cut.screen == screen && !TakenFromTheBoard(cut.id) && !TakenFromADifference(cut.id))
            marks.push_back(LookMark{uint16_t(cut.id), Point{cut.rect.left + (cut.rect.right - cut.rect.left + 1) / 2,
                                                            cut.rect.top + (cut.rect.bottom - cut.rect.top + 1) / 2}});
    return marks;
}

}  // namespace zamfor::sim
