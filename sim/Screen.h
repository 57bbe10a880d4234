// The pages the game shows, in the order a game passes through them.
#pragma once

#include <string>
#include <vector>

namespace zamfor::sim {

enum class Screen {
    Board,         // balloons, powerups, score bar with the triangle
    BoardEnd,      // no move left: the end-of-game panel over the board
    BoardCleared,  // no balloon left: the green button over the empty board
    Panel,         // the score panel with its button
    PlayAgain,     // the wooden frame and the Play Again button
    Continue,      // interstitial with a CONTINUE button
    ContinueGame,  // interstitial with a CONTINUE GAME button
    BackToGame,    // interstitial with a BACK TO GAME button
    HomeOnly,      // the site page while the game loads: only the home icon
};

inline constexpr Screen kAllScreens[] = {Screen::Board,     Screen::BoardEnd,     Screen::BoardCleared,
                                         Screen::Panel,     Screen::PlayAgain,    Screen::Continue,
                                         Screen::ContinueGame, Screen::BackToGame, Screen::HomeOnly};

const char* ScreenName(Screen s);
// False for an unknown name.
bool ScreenFromName(const std::string& name, Screen& out);

// Screens that show the board (and the triangle anchor).
inline bool ShowsBoard(Screen s) {
    return s == Screen::Board || s == Screen::BoardEnd || s == Screen::BoardCleared;
}
inline bool IsInterstitial(Screen s) {
    return s == Screen::Continue || s == Screen::ContinueGame || s == Screen::BackToGame;
}

}  // namespace zamfor::sim
