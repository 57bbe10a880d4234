#include <gtest/gtest.h>

#include "ui/MainWindowLayout.h"

namespace zamfor {
namespace {

TEST(AdaptToDensity, TheWindowGrowsInThreeStepsWithTheDisplaysDensity) {
    struct Case {
        int dpi;
        std::optional<int> height;  // none: the template's size stands
    };
    const Case cases[] = {
        {96, std::nullopt},  // d 192
        {97, {387}},         // d 194, the first that adapts
        {120, {387}},        // d 240
        {121, {396}},        // d 242
        {144, {396}},        // d 288
        {145, {455}},        // d 290
        {168, {455}},
        {240, {455}},
    };
    for (const Case& c : cases) {
        const auto layout = AdaptToDensity(c.dpi, c.dpi);
        ASSERT_EQ(layout.has_value(), c.height.has_value()) << c.dpi;
        if (!layout) continue;
        EXPECT_EQ(layout->windowWidth, 233) << c.dpi;
        EXPECT_EQ(layout->windowHeight, *c.height) << c.dpi;
        EXPECT_EQ(layout->display, (ClientRect{8, 11, 228, 191})) << c.dpi;
    }
    // The sum counts, not either axis alone.
    EXPECT_FALSE(AdaptToDensity(96, 97).has_value());
    EXPECT_TRUE(AdaptToDensity(96, 98).has_value());
}

TEST(CollapseExpand, ShowHintComesBackOnlyWhenAutomaticPlayIsOff) {
    struct Case {
        bool expanded, autoPlayOn;
        CollapseStep step;
    };
    const Case cases[] = {
        {true, false, {-232, false, false, "Expand", false}},
        {true, true, {-232, false, false, "Expand", false}},
        {false, false, {232, true, true, "Collapse", true}},
        {false, true, {232, true, true, "Collapse", false}},
    };
    for (const Case& c : cases) {
        const CollapseStep step = CollapseExpand(c.expanded, c.autoPlayOn);
        EXPECT_EQ(step.dy, c.step.dy);
        EXPECT_EQ(step.showDisplay, c.step.showDisplay);
        EXPECT_EQ(step.expanded, c.step.expanded);
        EXPECT_STREQ(step.buttonText, c.step.buttonText);
        EXPECT_EQ(step.showHintEnabled, c.step.showHintEnabled) << c.expanded << c.autoPlayOn;
    }
}

TEST(CollapseExpand, EveryButtonStaysInsideTheCollapsedClientArea) {
    const int32_t collapsedHeight = kSkinHeight - kCollapseHeight;
    for (const ControlPlace& b : kButtonPlaces) {
        const ClientRect moved = b.rect.OffsetY(CollapseExpand(true, false).dy);
        EXPECT_GE(moved.top, 0) << b.id;
        EXPECT_LE(moved.bottom, collapsedHeight) << b.id;
        EXPECT_EQ(moved.OffsetY(CollapseExpand(false, false).dy), b.rect) << b.id;
    }
}

}  // namespace
}  // namespace zamfor
