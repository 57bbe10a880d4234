// Other programs' windows on a player's desktop, for the window finder to
// see past: helper windows and a chat program that share the browsers'
// classes, a maximised browser behind the game at (-8, -8), a minimised one
// parked at (-32000, -32000), a cloaked frame that reports itself visible,
// and a small always-on-top note over the game's toolbar. None of them is in
// front of the game as a large visible browser would be, so a finder that
// keeps to the rules still takes the game's window; one that takes the first
// browser class it meets, trusts a visible bit or a position, or checks the
// point under the game without the Z order, takes a decoy.
#pragma once

#include <memory>
#include <vector>

#include "platform/sim/SimDesktop.h"

namespace zamfor::sim {

struct Decoys {
    WindowId hiddenChromeHelper = 0;  // Chrome_WidgetWin_1, hidden, large, titled
    WindowId hiddenFirefoxHelper = 0; // MozillaWindowClass, hidden
    WindowId chat = 0;                // Chrome_WidgetWin_1, visible, titled, narrow
    WindowId maximised = 0;           // a browser maximised behind everything
    WindowId minimised = 0;           // a browser minimised to (-32000, -32000)
    WindowId cloaked = 0;             // a large frame on another virtual desktop
    WindowId note = 0;                // always on top, over the game's toolbar
};

// Adds the decoys around the game's top-level window and gives the game the
// foreground again.
Decoys AddDecoys(SimDesktop& desktop, WindowId game);

// A chat program built on a browser engine, as large as a browser, in front
// of the game with the keyboard: a window finder rightly takes it for the
// front-most browser. It keeps the keys it gets.
struct ChatInFront {
    WindowId window = 0;
    std::shared_ptr<std::vector<int>> keys;  // virtual-key codes pressed
};
ChatInFront AddChatInFront(SimDesktop& desktop, WindowId game);

}  // namespace zamfor::sim
