// The skinned main-window base on a real dialog from template 102: its size
// and panes at 96 DPI, what a pane update repaints, and the buttons' faces as
// automatic play and the collapsed state switch them.
#include <windows.h>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "resource.h"
#include "ui/MainWindowLayout.h"
#include "ui/win32/SkinDialog.h"

namespace zamfor {
namespace {

using testing::PrintClient;
using testing::ResourcePixels;

// Each test gets a new window, opened without activation. If Create fails, the ASSERT in SetUp
// stops the test before its body runs.
class SkinDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(window.Open(false)); }
    testing::SkinWindow window;
};

// The client area must measure exactly the skin's 96-DPI size. Only panes 0, 1, 2 and 5 have their
// rectangles pinned.
TEST_F(SkinDialogTest, At96DpiTheClientIsTheSkinsSizeAndThePanesSitOnIt) {
    RECT client{};
    ASSERT_TRUE(GetClientRect(window.Hwnd(), &client));
    EXPECT_EQ(client.right, kSkinWidth);
    EXPECT_EQ(client.bottom, kSkinHeight);
    const PaneRects& panes = window.PaneRectangles();
    EXPECT_EQ(panes[0], (ClientRect{9, 309, 152, 326}));
    EXPECT_EQ(panes[1], (ClientRect{168, 309, 227, 324}));
    EXPECT_EQ(panes[2], (ClientRect{9, 190, 111, 203}));
    EXPECT_EQ(panes[5], (ClientRect{9, 208, 113, 223}));
}

TEST_F(SkinDialogTest, APaneUpdateRepaintsThatPaneOnly) {
    // Passing true asks for a repaint. The update region read back must be exactly the status
    // pane's rectangle, not the whole window.
    window.SetPaneText(kStatusPane, "Thinking...", true);
    RECT dirty{};
    ASSERT_TRUE(GetUpdateRect(window.Hwnd(), &dirty, FALSE));
    const ClientRect& pane = window.PaneRectangles()[kStatusPane];
    EXPECT_EQ(dirty.left, pane.left);
    EXPECT_EQ(dirty.top, pane.top);
    EXPECT_EQ(dirty.right, pane.right);
    EXPECT_EQ(dirty.bottom, pane.bottom);
    EXPECT_EQ(window.PaneText(kStatusPane), "Thinking...");
    // UpdateWindow paints and validates the window, so the next GetUpdateRect starts from an empty
    // region.
    UpdateWindow(window.Hwnd());

    // Passing false stores the text without invalidating anything, so no update region appears.
    window.SetPaneText(kGamesPane, "Games: 3", false);
    EXPECT_FALSE(GetUpdateRect(window.Hwnd(), nullptr, FALSE));
    EXPECT_EQ(window.PaneText(kGamesPane), "Games: 3");

    // Pane 6 does not exist: nothing changes, nothing repaints.
    window.SetPaneText(6, "nowhere", true);
    // The out-of-range index must leave the update region empty, and no pane may have picked up
    // the text.
    EXPECT_FALSE(GetUpdateRect(window.Hwnd(), nullptr, FALSE));
    for (int pane = 0; pane < kPaneCount; ++pane) EXPECT_NE(window.PaneText(pane), "nowhere");
}

TEST_F(SkinDialogTest, ThePaneTextIsDrawnOverTheSkin) {
    // The client area is captured before and after painting. Every changed pixel must lie inside
    // the pane, with right and bottom excluded, and more than 20 must change there, so the text
    // really drew without spilling over.
    const testing::Pixels before = testing::ScreenClient(window.Hwnd());
    window.SetPaneText(kStatusPane, "Monitoring", true);
    UpdateWindow(window.Hwnd());
    const testing::Pixels after = testing::ScreenClient(window.Hwnd());
    ASSERT_EQ(after.width, kSkinWidth);
    const ClientRect& pane = window.PaneRectangles()[kStatusPane];
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < after.height; ++y)
        for (int x = 0; x < after.width; ++x) {
            const bool inside = x >= pane.left && x < pane.right && y >= pane.top && y < pane.bottom;
            (inside ? changedInside : changedOutside) += before.At(x, y) != after.At(x, y);
        }
    EXPECT_GT(changedInside, 20);
    EXPECT_EQ(changedOutside, 0);
}

// Each Look names the face resource expected on each of the four buttons, and whether the two hint
// buttons are enabled.
TEST_F(SkinDialogTest, TheButtonsFacesFollowAutomaticPlayAndTheCollapsedState) {
    struct Look {
        const char* what;
        uint16_t autoPlay, showHint, playHint, collapse;
        bool showHintEnabled, playHintEnabled;
    };
    const auto check = [&](const Look& look) {
        SCOPED_TRACE(look.what);
        // The stored faces are first checked for size and for a full pixel buffer. A failed load
        // or read would leave Pixels empty, and two empty results would otherwise compare equal.
        for (uint16_t face : {look.autoPlay, look.showHint, look.playHint, look.collapse}) {
            const testing::Pixels stored = ResourcePixels(face);
            ASSERT_EQ(stored.width, kButtonWidth) << face;
            ASSERT_EQ(stored.height, kButtonHeight) << face;
            ASSERT_EQ(stored.bits.size(), size_t(kButtonWidth * kButtonHeight)) << face;
        }
        // PrintClient has each button draw itself into a memory DC, so the comparison does not
        // depend on what covers the button on screen.
        EXPECT_EQ(PrintClient(window.autoPlayButton.Hwnd()), ResourcePixels(look.autoPlay));
        EXPECT_EQ(PrintClient(window.showHintButton.Hwnd()), ResourcePixels(look.showHint));
        EXPECT_EQ(PrintClient(window.playHintButton.Hwnd()), ResourcePixels(look.playHint));
        EXPECT_EQ(PrintClient(window.collapseButton.Hwnd()), ResourcePixels(look.collapse));
        EXPECT_EQ(bool(IsWindowEnabled(window.showHintButton.Hwnd())), look.showHintEnabled);
        EXPECT_EQ(bool(IsWindowEnabled(window.playHintButton.Hwnd())), look.playHintEnabled);
    };
    check({"at the start", IDB_AUTOPLAY, IDB_SHOW_HINT, IDB_PLAY_HINT, IDB_COLLAPSE, true, true});
    window.SetAutoPlayLook(true);
    check({"playing", IDB_STOP, IDB_SHOW_HINT_DISABLED, IDB_PLAY_HINT_DISABLED, IDB_COLLAPSE, false, false});
    window.SetAutoPlayLook(false);
    check({"stopped", IDB_AUTOPLAY, IDB_SHOW_HINT, IDB_PLAY_HINT, IDB_COLLAPSE, true, true});

    // The test sets the expanded flag itself before each SetExpandedLook call, keeping the two in
    // step.
    window.expanded = 0;
    window.SetExpandedLook(false);
    window.SetAutoPlayLook(true);
    check({"collapsed, playing", IDB_STOP, IDB_SHOW_HINT_DISABLED, IDB_PLAY_HINT_DISABLED, IDB_EXPAND, false, false});
    window.SetAutoPlayLook(false);
    // While collapsed and stopped, Show Hint stays disabled but Play Hint comes back.
    check({"collapsed, stopped", IDB_AUTOPLAY, IDB_SHOW_HINT_DISABLED, IDB_PLAY_HINT, IDB_EXPAND, false, true});
    window.expanded = 1;
    window.SetExpandedLook(true);
    window.SetAutoPlayLook(false);
    check({"expanded again", IDB_AUTOPLAY, IDB_SHOW_HINT, IDB_PLAY_HINT, IDB_COLLAPSE, true, true});
}

// All four skinned buttons must be owner-drawn, have no tab stop, and use the hand cursor.
TEST_F(SkinDialogTest, TheButtonsAreOwnerDrawnWithoutTabStops) {
    for (const CBitmapBtn* b : {&window.autoPlayButton, &window.showHintButton, &window.playHintButton, &window.collapseButton}) {
        const LONG_PTR style = GetWindowLongPtrA(b->Hwnd(), GWL_STYLE);
        EXPECT_EQ(style & BS_TYPEMASK, BS_OWNERDRAW);
        EXPECT_EQ(style & WS_TABSTOP, 0);
        EXPECT_TRUE(b->HasHandCursor());
    }
}

TEST_F(SkinDialogTest, EnterStillPressesShowHint) {
    // The default button became owner-drawn; the dialog must still know it.
    EXPECT_EQ(LOWORD(SendMessageA(window.Hwnd(), DM_GETDEFID, 0, 0)), IDC_SHOW_HINT);
}

}  // namespace
}  // namespace zamfor
