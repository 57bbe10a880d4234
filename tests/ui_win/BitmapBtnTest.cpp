// The picture buttons' hover look: taken with the mouse capture when the
// pointer comes over a button of the active window, given up when it leaves,
// kept while the button is held so the press can come back.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "UiTestSupport.h"
#include "resource.h"
#include "ui/win32/SkinDialog.h"

namespace zamfor {
namespace {

using testing::PrintClient;
using testing::ResourcePixels;

class BitmapBtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Open(true));
        button = window.autoPlayButton.Hwnd();
    }
    void TearDown() override {
        if (GetCapture()) ReleaseCapture();
    }
    // A move to a point of the button's client area (outside it when negative).
    void MoveTo(int x, int y, bool leftDown = false) {
        SendMessageA(button, WM_MOUSEMOVE, leftDown ? MK_LBUTTON : 0, MAKELPARAM(x, y));
    }
    bool Shows(uint16_t face) const { return PrintClient(button) == ResourcePixels(face); }

    testing::SkinWindow window;
    HWND button = nullptr;
};

TEST_F(BitmapBtnTest, ThePointerOverTheButtonShowsTheHoverFaceUntilItLeaves) {
    ASSERT_EQ(GetActiveWindow(), window.Hwnd());
    EXPECT_TRUE(Shows(IDB_AUTOPLAY));
    MoveTo(10, 10);
    EXPECT_TRUE(window.autoPlayButton.Hover());
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(Shows(IDB_AUTOPLAY_HOVER));
    MoveTo(20, 12);  // still over it
    EXPECT_TRUE(window.autoPlayButton.Hover());

    MoveTo(-40, -20);  // over the dialog's skin
    EXPECT_FALSE(window.autoPlayButton.Hover());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Shows(IDB_AUTOPLAY));
}

TEST_F(BitmapBtnTest, LeavingWithTheButtonHeldKeepsTheCaptureUntilTheNextFreeMove) {
    MoveTo(10, 10);
    MoveTo(-40, -20, true);
    EXPECT_FALSE(window.autoPlayButton.Hover());
    EXPECT_EQ(GetCapture(), button);
    EXPECT_TRUE(Shows(IDB_AUTOPLAY));
    MoveTo(-40, -20);  // released outside
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(BitmapBtnTest, ComingOverWithTheButtonAlreadyHeldChangesNothing) {
    MoveTo(10, 10, true);
    EXPECT_FALSE(window.autoPlayButton.Hover());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(BitmapBtnTest, HoverWinsOverDisabled) {
    // Another button has the focus (a disabled focused one would lose it, and its hover with it).
    SetFocus(window.Item(IDC_COLLAPSE));
    MoveTo(10, 10);
    EnableWindow(button, FALSE);
    EXPECT_TRUE(window.autoPlayButton.Hover());
    EXPECT_TRUE(Shows(IDB_AUTOPLAY_HOVER));
    window.autoPlayButton.LoadBitmaps(kAutoplayFaces);  // a new look clears the hover
    EXPECT_TRUE(Shows(IDB_AUTOPLAY_DISABLED));
}

TEST_F(BitmapBtnTest, LosingTheFocusClearsTheHover) {
    MoveTo(10, 10);
    SendMessageA(button, WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(window.autoPlayButton.Hover());
    EXPECT_TRUE(Shows(IDB_AUTOPLAY));
}

TEST_F(BitmapBtnTest, ThePointerOfAnotherProgramsTurnLeavesTheButtonAlone) {
    // Another thread's window in front: this thread then has no active
    // window, as when another program is in front.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> done{false};
    std::atomic<HWND> front{nullptr};
    std::thread other([&] {
        front = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr,
                                nullptr, nullptr);
        SetEvent(ready);
        while (!done) {
            testing::Pump();
            Sleep(5);
        }
        DestroyWindow(front);
    });
    WaitForSingleObject(ready, 5000);
    SetForegroundWindow(front);
    for (int i = 0; i < 50 && GetActiveWindow(); ++i) {
        testing::Pump();
        Sleep(10);
    }
    const bool inactive = GetActiveWindow() == nullptr;
    if (inactive) MoveTo(10, 10);
    done = true;
    other.join();
    CloseHandle(ready);
    if (!inactive) GTEST_SKIP() << "this system kept our window active";
    EXPECT_FALSE(window.autoPlayButton.Hover());
}

TEST_F(BitmapBtnTest, TheButtonShowsAHandCursor) {
    EXPECT_TRUE(SendMessageA(button, WM_SETCURSOR, WPARAM(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_NE(GetCursor(), LoadCursorA(nullptr, MAKEINTRESOURCEA(32512)));  // not the arrow
}

}  // namespace
}  // namespace zamfor
