// Where the skinned dialog draws its six text panes. All hang from the client
// area's bottom edge, so collapsing the window carries them along.
#pragma once

#include <array>

#include "controller/ControllerViews.h"
#include "ui/ClientRect.h"

namespace zamfor {

using PaneRects = std::array<ClientRect, kPaneCount>;

PaneRects PaneLayout(int32_t clientWidth, int32_t clientHeight);

}  // namespace zamfor
