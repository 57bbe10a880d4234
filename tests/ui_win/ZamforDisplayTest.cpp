// The board display on the main window's control 1009: the captured board
// shrunk into the skin's frame, the arrow on the hint and its blinking, a game
// button's image instead of the board.
#include <windows.h>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "resource.h"
#include "ui/win32/SkinDialog.h"
#include "ui/win32/ZamforDisplay.h"

namespace zamfor {
namespace {

constexpr ColorRef kGreen = Rgb(0, 200, 0);
constexpr ColorRef kBlue = Rgb(0, 0, 220);
constexpr ColorRef kWhite = Rgb(255, 255, 255);

// Screen pixels are 0x00RRGGBB, ColorRef 0x00BBGGRR.
uint32_t AsScreen(ColorRef c) { return (uint32_t(RedOf(c)) << 16) | (uint32_t(GreenOf(c)) << 8) | BlueOf(c); }
bool IsRed(uint32_t c) { return ((c >> 16) & 0xFF) > 0xA0 && ((c >> 8) & 0xFF) < 0x60 && (c & 0xFF) < 0x60; }

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(window.Create(nullptr));
        ASSERT_TRUE(display.Attach(GetDlgItem(window.Hwnd(), IDC_BOARD_DISPLAY)));
        // The board display's place on a denser screen, large enough for the whole picture.
        SetWindowPos(display.Hwnd(), nullptr, 8, 11, 220, 180, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(window.Hwnd(), SW_SHOWNOACTIVATE);
        UpdateWindow(window.Hwnd());

        // A 420 x 320 board, green with a white square that lets the skin through.
        reader.boardPictureRect = Rect{200, 40, 619, 359};
        PixelImage picture(420, 320, kGreen);
        picture.FillRect(Rect{300, 200, 399, 299}, kWhite);
        reader.boardPicture = std::move(picture);
        reader.markerImages[PanelButton] = PixelImage(30, 20, kBlue);
    }
    testing::Pixels Show() {
        UpdateWindow(display.Hwnd());
        return testing::ScreenClient(display.Hwnd());
    }
    static int RedIn(const testing::Pixels& p, int left, int top, int size) {
        int red = 0;
        for (int y = top; y < top + size; ++y)
            for (int x = left; x < left + size; ++x) red += IsRed(p.At(x, y));
        return red;
    }

    CSkinDialog window{GetModuleHandleA(nullptr), IDD_ZAMFOR_DIALOG, IDB_SKIN};
    ReaderState reader;
    SolverState solver;
    Settings settings;
    ZamforDisplay display{GetModuleHandleA(nullptr), reader, solver, settings};
};

TEST_F(DisplayTest, WithoutASnapshotTheSkinAloneShows) {
    const testing::Pixels shown = Show();
    const testing::Pixels skin = testing::ResourcePixels(IDB_SKIN);
    ASSERT_EQ(shown.width, 220);
    for (int y = 0; y < shown.height; y += 7)
        for (int x = 0; x < shown.width; x += 7) ASSERT_EQ(shown.At(x, y), skin.At(x + 8, y + 11)) << x << "," << y;
}

TEST_F(DisplayTest, TheBoardIsShrunkIntoTheFrameWithTheArrowOnTheHintBlinking) {
    settings.AlwaysHint = true;
    solver.hintPoint = Point{300, 140};  // display (51, 56)
    display.SetBoard(SnapshotTemplate());
    display.SetSolution({kHintMoveCode});
    const testing::Pixels first = Show();
    const testing::Pixels skin = testing::ResourcePixels(IDB_SKIN);
    // Halved: the board covers (1, 6) to (211, 166), its white square shows the skin.
    EXPECT_EQ(first.At(5, 10), AsScreen(kGreen));
    EXPECT_EQ(first.At(209, 164), AsScreen(kGreen));
    EXPECT_EQ(first.At(175, 130), skin.At(183, 141));
    EXPECT_EQ(first.At(214, 170), skin.At(222, 181));
    EXPECT_GT(RedIn(first, 39, 44, 23), 20);

    display.SetBoard(SnapshotTemplate());
    const testing::Pixels second = Show();
    EXPECT_EQ(RedIn(second, 39, 44, 23), 0);
    display.SetBoard(SnapshotTemplate());
    EXPECT_GT(RedIn(Show(), 39, 44, 23), 20);
}

TEST_F(DisplayTest, AGameButtonsImageReplacesTheBoard) {
    solver.hintPoint = Point{300, 140};
    std::string snapshot = SnapshotTemplate();
    snapshot[PanelButton] = kSeen;
    display.SetBoard(snapshot);
    display.SetSolution({PanelButton});
    const testing::Pixels shown = Show();
    const testing::Pixels skin = testing::ResourcePixels(IDB_SKIN);
    EXPECT_EQ(shown.At(75, 90), AsScreen(kBlue));      // the image at (60, 80)
    EXPECT_EQ(shown.At(5, 10), skin.At(13, 21));       // no board
    EXPECT_GT(RedIn(shown, 48, 68, 23), 20);           // the arrow on it
}

}  // namespace
}  // namespace zamfor
