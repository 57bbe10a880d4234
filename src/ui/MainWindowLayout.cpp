#include "ui/MainWindowLayout.h"

namespace zamfor {

std::optional<DensityLayout> AdaptToDensity(int32_t dpiX, int32_t dpiY) {
    const int32_t d = dpiX + dpiY;
    if (d < 194) return std::nullopt;
    // The template's dialog units already grow with the font; the skin does
    // not, so the window gets the skin's size stretched by hand-tuned factors.
    const double f = d >= 290 ? 1.39 : d >= 242 ? 1.21 : 1.18;
    return DensityLayout{RectAt(8, 11, 220, 180), int32_t(kSkinWidth * 1.03), int32_t(kSkinHeight * f)};
}

CollapseStep CollapseExpand(bool expanded, bool autoPlayOn) {
    if (expanded) return CollapseStep{-kCollapseHeight, false, false, "Expand", false};
    return CollapseStep{kCollapseHeight, true, true, "Collapse", !autoPlayOn};
}

}  // namespace zamfor
