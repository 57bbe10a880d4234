// Which window shows the game: the large top-level window in front of all
// others, leaving out the shell's and well-known tool windows, and once the
// game has been located the window under it, for as long as it stays shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Desktop.h"

namespace zamfor {

// The window's class name as the system hands it to a 100-character buffer.
std::string ClassNameOf(Desktop& desktop, WindowId w);

// Fills list with the candidate windows, front-most first; returns how many.
int EnumerateCandidates(Desktop& desktop, std::vector<WindowId>& list);

// The first descendant of parent (EnumChildWindows order) whose class name is
// not empty, contains every include and no exclude substring; 0 when none.
WindowId FindChildWindowByClass(Desktop& desktop, WindowId parent, const std::vector<std::string_view>& include,
                                const std::vector<std::string_view>& exclude, bool caseSensitive);

// The window finder's memory: the window confirmed to lie under the game.
struct GameWindowCache {
    WindowId cachedGameWindow = 0;
};

// The game window for this call, or 0. While anchor is (0, 0) the front-most
// candidate is taken and nothing is remembered; with an anchor the front-most
// candidate must be the window showing at the anchor, and is then remembered.
// ownWindow (Zamfor's own dialog) is never taken.
WindowId FindGameWindow(Desktop& desktop, GameWindowCache& cache, Point anchor, WindowId ownWindow);

}  // namespace zamfor
