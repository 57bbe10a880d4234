/*
 * Checks PaneLayout, which places six panes in a client area of a given size and DPI. The first
 * two go in the status strip and the other four in the statistics panel above it. Panes follow the
 * client area's bottom edge, so collapsing the window carries all of them up, and at other
 * densities each pane is its 96-DPI rectangle scaled. PaneFontHeight gives the panes' font height
 * for a point size and a DPI.
 */
#include <gtest/gtest.h>

#include <utility>

#include "ui/MainWindowLayout.h"
#include "ui/PaneLayout.h"

namespace zamfor {
namespace {

TEST(PaneLayout, AtTheSkinsSizeThePanesSitInTheStripAndThePanel) {
    const PaneRects panes = PaneLayout(kSkinWidth, kSkinHeight);
    const PaneRects expected{{
        {9, 309, 152, 326},
        {168, 309, 227, 324},
        {9, 190, 111, 203},
        {112, 190, 222, 203},
        {112, 208, 222, 223},
        {9, 208, 113, 223},
    }};
    EXPECT_EQ(panes, expected);
}

TEST(PaneLayout, CollapsingCarriesEveryPaneUpWithTheBottomEdge) {
    const PaneRects expanded = PaneLayout(kSkinWidth, kSkinHeight);
    const PaneRects collapsed = PaneLayout(kSkinWidth, kSkinHeight - kCollapseHeight);
    // Shrinking the client area by the collapse height moves each pane up by exactly that amount.
    for (size_t i = 0; i < expanded.size(); ++i) EXPECT_EQ(collapsed[i], expanded[i].OffsetY(-kCollapseHeight)) << i;
    // The statistics panel is folded away above the client area; the strip stays.
    for (size_t i = 2; i < collapsed.size(); ++i) EXPECT_LT(collapsed[i].bottom, 0) << i;
    EXPECT_GT(collapsed[0].top, 0);
}

bool Within(const ClientRect& inner, const ClientRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST(PaneLayout, AtEveryDensityEachPaneIsItsNinetySixDpiPaneScaledAndStaysInItsSlot) {
    for (const int dpi : {96, 120, 144, 168, 192, 240, 288}) {
        SCOPED_TRACE(dpi);
        const WindowLayout window = MainWindowAt(dpi);
        const PaneRects base = PaneLayout(kSkinWidth, kSkinHeight);
        const PaneRects panes = PaneLayout(window.clientWidth, window.clientHeight, dpi);
        for (size_t i = 0; i < panes.size(); ++i) {
            EXPECT_EQ(panes[i], DpiScale(base[i], dpi)) << i;
            // The first two panes must stay inside the status strip's slot and the rest inside the
            // readout slot, each slot scaled to the DPI.
            EXPECT_TRUE(Within(panes[i], DpiScale(i < 2 ? kStatusStripSlot : kReadoutSlot, dpi))) << i;
        }
        // Collapsed, the strip's panes move up with the bottom edge.
        const PaneRects collapsed = PaneLayout(window.clientWidth, window.clientHeight - window.collapseHeight, dpi);
        EXPECT_EQ(collapsed[0], panes[0].OffsetY(-window.collapseHeight));
    }
}

TEST(PaneFontHeight, IsTheNinetySixDpiHeightTimesTheScale) {
    const std::pair<int, int> cases[] = {{96, -13}, {120, -16}, {144, -20}, {168, -23}, {192, -26}, {288, -39}};
    // Ten points give -13 at 96 DPI, and the other densities scale that value as DpiScale does; at
    // 144 DPI, -19.5 rounds away from zero to -20.
    for (const auto& [dpi, height] : cases) EXPECT_EQ(PaneFontHeight(10, dpi), height) << dpi;
}

}  // namespace
}  // namespace zamfor
