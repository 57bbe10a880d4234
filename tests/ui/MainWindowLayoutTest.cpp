/*
 * Checks MainWindowAt, which gives the main window's client size, collapse height, display
 * rectangle and button rectangles for a DPI. It also checks CollapseExpand, which gives the step
 * the collapse button takes from the window's current state. Each layout is the 96-DPI template
 * scaled. Collapsing moves the buttons by the collapse height, and they must stay whole inside the
 * smaller client area.
 */
#include <gtest/gtest.h>

#include "ui/MainWindowLayout.h"

namespace zamfor {
namespace {

bool Overlap(const ClientRect& a, const ClientRect& b) {
    // Rectangles are half-open, so two that only share an edge do not count as overlapping.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// True when the rectangle lies wholly within a client area of the given size, measured from the
// origin.
bool Inside(const ClientRect& r, int32_t width, int32_t height) {
    return r.left >= 0 && r.top >= 0 && r.right <= width && r.bottom <= height;
}

TEST(MainWindowAt, NinetySixDpiIsTheTemplatesWindow) {
    const WindowLayout layout = MainWindowAt(96);
    EXPECT_EQ(layout.clientWidth, kSkinWidth);
    EXPECT_EQ(layout.clientHeight, kSkinHeight);
    EXPECT_EQ(layout.collapseHeight, kCollapseHeight);
    EXPECT_EQ(layout.display, (ClientRect{8, 11, 220, 188}));
    EXPECT_EQ(layout.buttons, kButtonPlaces);
}

TEST(MainWindowAt, EveryDensityIsTheNinetySixDpiWindowScaledWithNothingOverlapping) {
    struct Case {
        int dpi, clientWidth, clientHeight, collapseHeight;
    };
    // Each size is the 96-DPI one scaled and rounded; for example the collapse height 232 becomes
    // 232 * 1.25 = 290 at 120 DPI and 348 at 144 DPI.
    const Case cases[] = {
        {120, 284, 410, 290}, {144, 341, 492, 348}, {168, 397, 574, 406},
        {192, 454, 656, 464}, {240, 568, 820, 580}, {288, 681, 984, 696},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const WindowLayout layout = MainWindowAt(c.dpi);
        EXPECT_EQ(layout.clientWidth, c.clientWidth);
        EXPECT_EQ(layout.clientHeight, c.clientHeight);
        EXPECT_EQ(layout.collapseHeight, c.collapseHeight);
        // Every control the 96-DPI size times the scale, to a pixel.
        const double scale = c.dpi / 96.0;
        // At 96 DPI the display is 212 x 177 (8 to 220 across, 11 to 188 down). One pixel of slack
        // allows for both of its edges being rounded.
        EXPECT_NEAR(layout.display.Width(), 212 * scale, 1.0);
        EXPECT_NEAR(layout.display.Height(), 177 * scale, 1.0);
        EXPECT_TRUE(Inside(layout.display, layout.clientWidth, layout.clientHeight));
        for (size_t i = 0; i < layout.buttons.size(); ++i) {
            const ClientRect& b = layout.buttons[i].rect;
            EXPECT_EQ(layout.buttons[i].id, kButtonPlaces[i].id);
            EXPECT_NEAR(b.Width(), kButtonWidth * scale, 1.0) << b.left;
            EXPECT_NEAR(b.Height(), kButtonHeight * scale, 1.0) << b.top;
            // The left and top edges are scaled values themselves, so they may be off by at most
            // half a pixel.
            EXPECT_NEAR(b.left, kButtonPlaces[i].rect.left * scale, 0.5) << i;
            EXPECT_NEAR(b.top, kButtonPlaces[i].rect.top * scale, 0.5) << i;
            EXPECT_TRUE(Inside(b, layout.clientWidth, layout.clientHeight)) << i;
            EXPECT_FALSE(Overlap(b, layout.display)) << i;
            // Buttons must not overlap each other either; the loop checks each pair once.
            for (size_t j = i + 1; j < layout.buttons.size(); ++j)
                EXPECT_FALSE(Overlap(b, layout.buttons[j].rect)) << i << " " << j;
            // Folded, the buttons stay whole in the collapsed client.
            EXPECT_TRUE(Inside(b.OffsetY(-layout.collapseHeight), layout.clientWidth,
                               layout.clientHeight - layout.collapseHeight))
                << i;
        }
    }
}

TEST(CollapseExpand, ShowHintComesBackOnlyWhenAutomaticPlayIsOff) {
    struct Case {
        bool expanded, autoPlayOn;
        CollapseStep step;
    };
    // Collapsing an expanded window moves the buttons up 232 pixels and hides the display, and
    // expanding moves them back down. Show Hint is re-enabled only on expanding, and only when
    // automatic play is off.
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
        // Applying the collapse step and then the expand step must return each button to its exact
        // 96-DPI place.
        const ClientRect moved = b.rect.OffsetY(CollapseExpand(true, false).dy);
        EXPECT_GE(moved.top, 0) << b.id;
        EXPECT_LE(moved.bottom, collapsedHeight) << b.id;
        EXPECT_EQ(moved.OffsetY(CollapseExpand(false, false).dy), b.rect) << b.id;
    }
}

}  // namespace
}  // namespace zamfor
