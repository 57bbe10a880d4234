// Where the skinned dialog draws its six text panes. All hang from the client
// area's bottom edge, so collapsing the window carries them along.
#pragma once

#include <array>

#include "controller/ControllerViews.h"
#include "ui/ClientRect.h"
#include "ui/Dpi.h"

namespace zamfor {

using PaneRects = std::array<ClientRect, kPaneCount>;

// Every distance from the client's edges is a 96-DPI one scaled to dpi.
PaneRects PaneLayout(int32_t clientWidth, int32_t clientHeight, int32_t dpi = kBaseDpi);

// The pane font's height (negative: the character height, as CreateFont
// takes it): its points at 96 DPI, scaled to dpi with the rest of the window.
int32_t PaneFontHeight(int32_t points, int32_t dpi);

}  // namespace zamfor
