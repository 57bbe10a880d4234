#include "ui/PaneLayout.h"

#include "ui/MainWindowLayout.h"

namespace zamfor {

PaneRects PaneLayout(int32_t w, int32_t h, int32_t dpi) {
    // A distance from the right or bottom edge is measured on the scaled
    // skin, so that in a client of the skin's scaled size every pane is its
    // 96-DPI rectangle scaled, and stays in the slot drawn for it.
    const auto x = [dpi](int32_t d) { return DpiScale(kSkinWidth, dpi) - DpiScale(kSkinWidth - d, dpi); };
    const auto y = [dpi](int32_t d) { return DpiScale(kSkinHeight, dpi) - DpiScale(kSkinHeight - d, dpi); };
    return PaneRects{{
        {DpiScale(9, dpi), h - y(19), w - x(75), h - y(2)},  // status strip, left
        {w - x(59), h - y(19), w, h - y(4)},                  // status strip, right
        {w - x(218), h - y(138), w - x(116), h - y(125)},    // statistics, top left
        {w - x(115), h - y(138), w - x(5), h - y(125)},      // statistics, top right
        {w - x(115), h - y(120), w - x(5), h - y(105)},      // statistics, bottom right
        {w - x(218), h - y(120), w - x(114), h - y(105)},    // statistics, bottom left
    }};
}

int32_t PaneFontHeight(int32_t points, int32_t dpi) {
    // Scaled from the 96-DPI pixel height, not measured again at dpi, so the
    // text grows exactly as its pane does.
    return -DpiScale((points * kBaseDpi + 36) / 72, dpi);
}

}  // namespace zamfor
