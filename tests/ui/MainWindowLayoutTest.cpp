#include <gtest/gtest.h>

#include "ui/MainWindowLayout.h"

namespace zamfor {
namespace {

TEST(AdaptToDensity, TheClientGrowsInThreeStepsWithTheDisplaysDensity) {
    struct Case {
        int dpi;
        std::optional<int> height;  // none: the template's size stands
    };
    const Case cases[] = {
        {96, std::nullopt},  // d 192
        {97, {333}},         // d 194, the first that adapts
        {120, {333}},        // d 240
        {121, {334}},        // d 242
        {144, {334}},        // d 288
        {145, {383}},        // d 290
        {168, {383}},
        {240, {383}},
    };
    for (const Case& c : cases) {
        const auto layout = AdaptToDensity(c.dpi, c.dpi);
        ASSERT_EQ(layout.has_value(), c.height.has_value()) << c.dpi;
        if (!layout) continue;
        // The client is as wide as the board display, which reaches one
        // column past the skin, and taller than the skin.
        EXPECT_EQ(layout->clientWidth, 228) << c.dpi;
        EXPECT_EQ(layout->clientHeight, *c.height) << c.dpi;
        EXPECT_EQ(layout->display, (ClientRect{8, 11, 228, 191})) << c.dpi;
        EXPECT_LE(layout->display.right, layout->clientWidth) << c.dpi;
        EXPECT_GE(layout->clientWidth, kSkinWidth) << c.dpi;
        EXPECT_GE(layout->clientHeight, kSkinHeight) << c.dpi;
    }
    // The sum counts, not either axis alone.
    EXPECT_FALSE(AdaptToDensity(96, 97).has_value());
    EXPECT_TRUE(AdaptToDensity(96, 98).has_value());
}

TEST(AdaptToDensity, TheTemplatesOwnLayoutIsTheSkinsSize) {
    EXPECT_EQ(kTemplateLayout.clientWidth, kSkinWidth);
    EXPECT_EQ(kTemplateLayout.clientHeight, kSkinHeight);
    EXPECT_EQ(kTemplateLayout.display, (ClientRect{8, 11, 220, 188}));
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
