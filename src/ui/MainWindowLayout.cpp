#include "ui/MainWindowLayout.h"

namespace zamfor {

std::optional<DensityLayout> AdaptToDensity(int32_t dpiX, int32_t dpiY) {
    const int32_t d = dpiX + dpiY;
    if (d < 194) return std::nullopt;
    // The template's dialog units already grow with the font; the skin does
    // not, so the client gets the skin's width (and the board display's, which
    // reaches one column past the skin) and a taller strip below the picture,
    // in three steps. The heights are the clients that the earlier hand-tuned
    // outer sizes (233 x 387, 396 and 455: the skin stretched by 1.03 and by
    // 1.18, 1.21 or 1.39) left inside the thin frame Wine draws at 120, 144 and
    // 168 DPI; in a thicker frame the window grows instead of the client
    // shrinking.
    const ClientRect display = RectAt(8, 11, 220, 180);
    const int32_t height = d >= 290 ? 383 : d >= 242 ? 334 : 333;
    return DensityLayout{display, display.right > kSkinWidth ? display.right : kSkinWidth, height};
}

CollapseStep CollapseExpand(bool expanded, bool autoPlayOn) {
    if (expanded) return CollapseStep{-kCollapseHeight, false, false, "Expand", false};
    return CollapseStep{kCollapseHeight, true, true, "Collapse", !autoPlayOn};
}

}  // namespace zamfor
