// One game played by hand on the simulated desktop, as a person plays it:
// each group popped with a click on one of its balloons, each later screen
// looked at for a moment and its button pressed, until the next board shows.
#pragma once

#include "PlayDesktop.h"
#include "controller/sim/SimZamfor.h"

namespace zamfor::tool {

// False when the next board did not show within an hour of the game's clock.
bool PlayOneGameByHand(PlayDesktop& scene, SimZamfor& zamfor);

}  // namespace zamfor::tool
