#include "Screen.h"

namespace zamfor::sim {

const char* ScreenName(Screen s) {
    switch (s) {
        case Screen::Board: return "board";
        case Screen::BoardEnd: return "board-end";
        case Screen::BoardCleared: return "board-cleared";
        case Screen::Panel: return "panel";
        case Screen::PlayAgain: return "play-again";
        case Screen::Continue: return "continue";
        case Screen::ContinueGame: return "continue-game";
        case Screen::BackToGame: return "back-to-game";
        case Screen::HomeOnly: return "home-only";
    }
    return "?";
}

bool ScreenFromName(const std::string& name, Screen& out) {
    for (Screen s : kAllScreens) {
        if (name == ScreenName(s)) {
            out = s;
            return true;
        }
    }
    return false;
}

}  // namespace zamfor::sim
