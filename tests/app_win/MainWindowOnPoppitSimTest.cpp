// The main window beside PoppitSim.exe: the board display shows the board the
// game shows, Show Hint points the arrow at a balloon of a poppable group,
// and the buttons' faces follow automatic play as the controller switches it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainWindowFixture.h"
#include "PoppitSimProcess.h"
#include "UiTestSupport.h"
#include "resource.h"
#include "sim/Game.h"
#include "ui/DisplayModel.h"

namespace zamfor {
namespace {

using testing::MainWindowHarness;
using testing::PrintClient;
using testing::ResourcePixels;

constexpr uint64_t kSeed = 33;

class MainWindowOnPoppitSim : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(poppitSim.page, nullptr);
        ASSERT_TRUE(poppitSim.RecordHas("\"event\":\"game-start\""));
        ASSERT_TRUE(w.Open());
        // Beside the game, so that neither covers the other.
        RECT frame{};
        GetWindowRect(poppitSim.frame, &frame);
        SetWindowPos(w.hwnd, nullptr, frame.right + 8, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetForegroundWindow(poppitSim.frame);
        // Found at once rather than over several monitoring ticks: the page
        // is sized and examined first, then the game is found within six calls.
        GameScreen& game = *w.window->Game();
        for (int call = 0; call < 12 && !(game.IsAreaLocated() && w.process.snapshot.screenState == BoardScreen);
             ++call)
            game.LocateGameArea();
    }
    // Monitoring has read a whole board.
    bool BoardRead() {
        return w.PumpUntil([&] { return w.process.snapshot.screenState == BoardScreen &&
                                        w.process.snapshot.balloons.size() == size_t(kCells) &&
                                        w.window->Display().Snapshot() == w.process.reader.lastSnapshot; },
                           20000);
    }
    sim::Board Truth() const {
        sim::SimOptions options;
        options.seed = kSeed;
        return sim::Game(options).CurrentBoard();  // the same seed deals PoppitSim's first board
    }

    sim::PoppitSim poppitSim{"--seed " + std::to_string(kSeed) + " --rise 0 --button-delay 0"};
    MainWindowHarness w;
};

TEST_F(MainWindowOnPoppitSim, TheBoardDisplayShowsTheBoardPoppitSimShows) {
    ASSERT_TRUE(BoardRead());
    const sim::Board truth = Truth();
    int wrong = 0;
    for (int k = 0; k < kCells; ++k)
        wrong += w.process.snapshot.balloons[size_t(k)].colour != truth.At(RowOf(k), ColumnOf(k));
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(w.window->PaneText(kStatusPane).rfind("Monitoring game...", 0) == 0 ||
                  w.window->PaneText(kStatusPane) == "Thinking...",
              true)
        << w.window->PaneText(kStatusPane);

    // What the display draws is the captured board, shrunk into its frame.
    const Rect& area = w.process.reader.boardPictureRect;
    ASSERT_GT(area.Width(), 0);
    // The display paints itself only on the screen.
    UpdateWindow(w.window->Display().Hwnd());
    const testing::Pixels shown = testing::ScreenClient(w.window->Display().Hwnd());
    const PixelImage& picture = w.process.reader.boardPicture;
    ASSERT_GT(picture.Width(), 0);
    // Each balloon's colour in the display matches the captured board's at
    // the same place, within what shrinking blends.
    const double sx = double(PictureWidth(area)) / area.Width(), sy = double(PictureHeight(area)) / area.Height();
    int compared = 0, differing = 0;
    for (int k = 0; k < kCells; ++k) {
        const balloon& b = w.process.snapshot.balloons[size_t(k)];
        if (b.colour == 0) continue;
        const int px = b.x - area.left, py = b.y - area.top;
        const int dx = kBoardPictureAt.x + int(px * sx), dy = kBoardPictureAt.y + int(py * sy);
        if (dx >= shown.width || dy >= shown.height) continue;
        const ColorRef captured = picture.GetPixel(px, py);
        const uint32_t drawn = shown.At(dx, dy);  // 0x00RRGGBB
        const int dr = int((drawn >> 16) & 0xFF) - int(captured & 0xFF);
        const int dg = int((drawn >> 8) & 0xFF) - int((captured >> 8) & 0xFF);
        const int db = int(drawn & 0xFF) - int((captured >> 16) & 0xFF);
        ++compared;
        differing += std::abs(dr) > 60 || std::abs(dg) > 60 || std::abs(db) > 60;
    }
    EXPECT_GT(compared, 100);
    EXPECT_LT(differing, compared / 10);
}

TEST_F(MainWindowOnPoppitSim, ShowHintPutsTheArrowOnABalloonOfAPoppableGroup) {
    ASSERT_TRUE(BoardRead());
    // Only the command gives a hint.
    w.process.settings.AlwaysHint = false;
    const sim::Board truth = Truth();
    // The button, and Enter, which the dialog manager gives the default button.
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "button");
        w.window->Solver().WaitForSearch();
        w.window->Display().SetSolution({});
        HWND showHint = GetDlgItem(w.hwnd, IDC_SHOW_HINT);
        if (enter) {
            MSG key{showHint, WM_KEYDOWN, VK_RETURN, 0x001C0001, GetTickCount(), {}};
            IsDialogMessageA(w.hwnd, &key);
        } else {
            SendMessageA(showHint, BM_CLICK, 0, 0);
        }
        // The arrow is drawn once and then forgotten: catch it as it is set.
        Point arrow = kNoPoint;
        ASSERT_TRUE(w.PumpUntil([&] {
            arrow = w.window->Display().Model().MarkerPoints()[0];
            return arrow != kNoPoint;
        }, 10000));
        const Point hint = w.window->Solver().State().hintPoint.load();
        ASSERT_NE(hint, kNoPoint);

        // The hint is a balloon's point of a group that PoppitSim lets pop.
        int cell = -1;
        for (int k = 0; k < kCells; ++k)
            if (w.process.snapshot.balloons[size_t(k)].point() == hint) cell = k;
        ASSERT_GE(cell, 0) << hint.x << "," << hint.y;
        EXPECT_TRUE(truth.CanPop(RowOf(cell), ColumnOf(cell))) << RowOf(cell) << "," << ColumnOf(cell);

        // The arrow's tip, taken back through the shrinking, lands on that balloon.
        const Rect& area = w.process.reader.boardPictureRect;
        const double back = double(area.Width()) / PictureWidth(area);
        const double x = area.left + (arrow.x - kBoardPictureAt.x) * back;
        const double y = area.top + (arrow.y - kBoardPictureAt.y) * double(area.Height()) / PictureHeight(area);
        EXPECT_LE(std::abs(x - hint.x), 2 * back + 1);
        EXPECT_LE(std::abs(y - hint.y), 2 * back + 1);
    }
}

TEST_F(MainWindowOnPoppitSim, ABugReportNamesTheScreenAndTheGamesWindow) {
    ASSERT_TRUE(BoardRead());
    w.Command(ID_SUBMIT_BUG_REPORT);
    ASSERT_EQ(w.reports.size(), 1u);
    const Point anchor = w.process.snapshot.anchor;
    EXPECT_EQ(w.reports[0].reportPaneMeanwhile,
              "Screen: 3:" + std::to_string(anchor.x) + "," + std::to_string(anchor.y));
    EXPECT_EQ(w.reports[0].gameWindow, poppitSim.frame);
    EXPECT_EQ(w.reports[0].screenState, BoardScreen);
    EXPECT_EQ(w.window->PaneText(kReportPane), " ");
}

TEST_F(MainWindowOnPoppitSim, TheButtonsFacesFollowAutomaticPlay) {
    ASSERT_TRUE(BoardRead());
    HWND showHint = GetDlgItem(w.hwnd, IDC_SHOW_HINT), playHint = GetDlgItem(w.hwnd, IDC_PLAY_HINT);
    const auto faces = [&](uint16_t autoPlay) {
        return PrintClient(w.window->autoPlayButton.Hwnd()) == ResourcePixels(autoPlay);
    };
    PlayController& controller = *w.window->Controller();

    // The button's command switches through the controller; so does the stop.
    SendMessageA(w.hwnd, WM_COMMAND, MAKEWPARAM(IDC_AUTOPLAY, BN_CLICKED), 0);
    ASSERT_TRUE(w.process.flags.autoPlayOn);
    EXPECT_TRUE(faces(IDB_STOP));
    EXPECT_FALSE(IsWindowEnabled(showHint));
    EXPECT_FALSE(IsWindowEnabled(playHint));
    EXPECT_EQ(PrintClient(showHint), ResourcePixels(IDB_SHOW_HINT_DISABLED));

    // Collapsed while it runs, stopped while collapsed: Show Hint stays grey.
    w.Command(IDC_COLLAPSE);
    controller.ToggleAutoPlay();
    EXPECT_FALSE(w.process.flags.autoPlayOn);
    EXPECT_TRUE(faces(IDB_AUTOPLAY));
    EXPECT_FALSE(IsWindowEnabled(showHint));
    EXPECT_TRUE(IsWindowEnabled(playHint));
    EXPECT_EQ(PrintClient(playHint), ResourcePixels(IDB_PLAY_HINT));

    w.Command(IDC_COLLAPSE);
    EXPECT_TRUE(IsWindowEnabled(showHint));
    EXPECT_EQ(PrintClient(showHint), ResourcePixels(IDB_SHOW_HINT));
}

}  // namespace
}  // namespace zamfor
