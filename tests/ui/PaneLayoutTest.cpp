#include <gtest/gtest.h>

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
    for (size_t i = 0; i < expanded.size(); ++i) EXPECT_EQ(collapsed[i], expanded[i].OffsetY(-kCollapseHeight)) << i;
    // The statistics panel is folded away above the client area; the strip stays.
    for (size_t i = 2; i < collapsed.size(); ++i) EXPECT_LT(collapsed[i].bottom, 0) << i;
    EXPECT_GT(collapsed[0].top, 0);
}

}  // namespace
}  // namespace zamfor
