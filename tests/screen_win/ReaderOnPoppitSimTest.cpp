// The reader on the real Win32 seam finds PoppitSim.exe's window among the
// desktop's, locates the game, reads the board it shows and plays a move.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "PoppitSimProcess.h"
#include "platform/win32/Win32Desktop.h"
#include "screen/GameScreen.h"
#include "sim/Game.h"

namespace zamfor {
namespace {

struct FakeSolver : SolverLink {
    Point hint = kNoPoint;
    Point HintPoint() const override { return hint; }
    Point PowerupTarget() const override { return kNoPoint; }
    bool SuperPopChosen() const override { return false; }
    void ClearHint() override { hint = kNoPoint; }
    void PowerupStarted(uint32_t) override {}
};

TEST(ReaderOnPoppitSim, FindsLocatesReadsAndPlays) {
    sim::PoppitSim poppitSim("--seed 21 --rise 0 --button-delay 0");
    ASSERT_NE(poppitSim.page, nullptr);
    ASSERT_TRUE(poppitSim.RecordHas("\"event\":\"game-start\""));

    Win32Desktop desktop;
    Imaging imaging(desktop);
    BoardSnapshot snapshot;
    ReaderState state;
    Settings settings;
    ControllerFlags flags;
    FakeSolver solver;
    GameScreen screen({desktop, imaging, snapshot, state, settings, flags, solver});
    screen.BringGameToFront();  // nothing yet: no game window is known
    SetForegroundWindow(poppitSim.frame);

    // Chrome's page is sized and examined first; the game is found within six
    // calls of the search after that.
    bool located = false;
    for (int call = 0; call < 12 && !located; ++call)
        located = screen.LocateGameArea() && snapshot.screenState == BoardScreen;
    ASSERT_TRUE(located);
    EXPECT_EQ(screen.GameWindow(), reinterpret_cast<WindowId>(poppitSim.frame));

    screen.ReadBoard();
    sim::SimOptions options;
    options.seed = 21;
    const sim::Game truth(options);  // the same seed gives PoppitSim's first board
    ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
    int wrong = 0;
    for (int k = 0; k < kCells; ++k) wrong += snapshot.balloons[size_t(k)].colour != truth.CurrentBoard().At(RowOf(k), ColumnOf(k));
    EXPECT_EQ(wrong, 0);

    const std::optional<sim::Cell> cell = truth.CurrentBoard().FirstPoppable();
    ASSERT_TRUE(cell.has_value());
    solver.hint = snapshot.balloons[size_t(CellAt(cell->row, cell->col))].point();
    flags.autoPlayOn = true;
    screen.BringGameToFront();
    ASSERT_TRUE(screen.IsGameForeground());
    screen.PlayMoves({kHintMoveCode});
    EXPECT_TRUE(poppitSim.RecordHas("\"event\":\"pop\""));
    EXPECT_EQ(sim::ReadAll(poppitSim.record).find("\"event\":\"miss\""), std::string::npos);
}

}  // namespace
}  // namespace zamfor
