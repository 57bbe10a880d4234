/*
 * Builds the main window's geometry at a density by scaling each 96-DPI constant, and decides what
 * one Collapse/Expand press changes.
 */
#include "ui/MainWindowLayout.h"

#include "ui/Dpi.h"

namespace zamfor {

WindowLayout MainWindowAt(int32_t dpi) {
    WindowLayout layout{dpi,
                        DpiScale(kSkinWidth, dpi),
                        DpiScale(kSkinHeight, dpi),
                        DpiScale(kCollapseHeight, dpi),
                        DpiScale(kDisplayPlace, dpi),
                        kButtonPlaces};
    for (ControlPlace& b : layout.buttons) b.rect = DpiScale(b.rect, dpi);
    return layout;
}

CollapseStep CollapseExpand(bool expanded, bool autoPlayOn, int32_t collapseHeight) {
    // Collapsing moves everything up and disables Show Hint; expanding enables Show Hint again
    // only while AutoPlay is off.
    if (expanded) return CollapseStep{-collapseHeight, false, false, "Expand", false};
    return CollapseStep{collapseHeight, true, true, "Collapse", !autoPlayOn};
}

}  // namespace zamfor
