/*
 * Tests Engine::Solve, which reads a snapshot string of at least 172 characters together with the
 * shared BoardSnapshot and returns click codes: a button code, or kHintMoveCode with the point to
 * click in hintPoint. The fixture gives the engine a fixed seed, a clock that moves on at each
 * reading, and a thread starter that runs SearchThread on the calling thread, so a search finishes
 * inside Solve and `starts` counts the searches. Tests change state fields between calls to reach
 * the reuse, fallback, powerup and abort paths. The EngineThread tests use the real starter and a
 * real background thread.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>

#include "Fixtures.h"
#include "solver/Board.h"
#include "solver/Engine.h"
#include "solver/Strategy.h"

namespace zamfor {
namespace {

using testing::MakeBoard;
using testing::PointOf;
using Codes = std::vector<int32_t>;

// Starts from SnapshotTemplate and sets each given index, such as a button constant, to kSeen, so
// the engine sees those buttons.
std::string Snapshot(std::initializer_list<int> marked) {
    std::string s = SnapshotTemplate();
    for (int m : marked) s[size_t(m)] = kSeen;
    return s;
}

class EngineTest : public ::testing::Test {
protected:
    // A fixed seed of 5 makes the playouts repeat from run to run.
    EngineTest() {
        game.SetAnchor(kDefaultAnchor);
        engine.State().seed = [] { return uint64_t(5); };
        // Every reading moves the clock on 1 ms: searches end after a few hundred playouts.
        engine.State().tick = [this] { return clock += 1; };
        RunSearchInPlace();
    }

    void RunSearchInPlace() {
        // Because the search runs on the calling thread, its answer is already there when the same
        // Solve call returns: the first Solve in HandsOutTheSearchAnswer gives a hint with starts
        // at 1.
        engine.SetThreadStarter([this](SolverState& s, const Settings& st) {
            ++starts;
            Engine::SearchThread(s, st);
            return true;
        });
    }

    // The stand-in starters never leave a thread behind; a test that stopped
    // half-way must not make the engine wait for one.
    ~EngineTest() override { S().searchBusy = false; }

    SolverState& S() { return engine.State(); }

    BoardSnapshot game;
    Settings settings;
    // Declared after game and settings, so both exist before the engine is built from them.
    Engine engine{game, settings};
    // Atomic because the tick lambdas read and bump it from whichever thread runs the search.
    std::atomic<uint32_t> clock{0};
    int starts = 0;
};

TEST_F(EngineTest, RejectsAShortSnapshot) {
    // 171 characters are rejected and 172 are accepted, so 172 is the shortest snapshot Solve
    // takes.
    EXPECT_THROW(engine.Solve(std::string(171, '.')), std::invalid_argument);
    EXPECT_NO_THROW(engine.Solve(std::string(172, '.')));
}

TEST_F(EngineTest, GameButtonsWinInIndexOrder) {
    game.balloons = MakeBoard({"11.............", "23............."});
    struct Case {
        std::initializer_list<int> marked;
        int32_t code;
    } cases[] = {
        {{ContinueButton, ContinueGameButton, PlayAgainButton, BoardButton}, ContinueButton},
        {{ContinueGameButton, PlayAgainButton}, ContinueGameButton},
        {{PlayAgainButton, FirstPowerup}, PlayAgainButton},
        {{PanelButton}, PanelButton},
    };
    // In each case the expected code is the first button listed. The checks show that a button
    // click sets abortSearch, resets goal to 5, sets planUpdate and clears lastSolvedSnapshot.
    for (const auto& c : cases) {
        // Moved away from the values a button click sets, so each case shows the reset again.
        S().goal = 3;
        S().planUpdate = false;
        EXPECT_EQ(engine.Solve(Snapshot(c.marked)), Codes{c.code});
        EXPECT_TRUE(S().abortSearch.load());
        EXPECT_EQ(S().goal.load(), 5);  // back to the target of the default setting
        EXPECT_TRUE(S().planUpdate.load());
        EXPECT_TRUE(S().lastSolvedSnapshot.empty());
    }
    // Button clicks never start a search.
    EXPECT_EQ(starts, 0);
}

TEST_F(EngineTest, HandsOutTheSearchAnswerUntilTheBoardChanges) {
    game.balloons = MakeBoard({"112345.........", "..3412........."});
    const std::string snap = Snapshot({});
    // The pair at (0,0)-(0,1) is the board's only group, so the hint is one of its two cells.
    EXPECT_EQ(engine.Solve(snap), Codes{kHintMoveCode});
    const Point hint = S().hintPoint.load();
    EXPECT_TRUE(hint == PointOf(0, 0) || hint == PointOf(0, 1));
    // Same snapshot and same board: the stored answer is handed out again with no new search.
    EXPECT_EQ(engine.Solve(snap), Codes{kHintMoveCode});
    EXPECT_EQ(starts, 1);
    // Cell 5 is row 0, column 5.
    game.balloons[5].colour = 1;  // the board changed
    engine.Solve(snap);
    EXPECT_EQ(starts, 2);
}

TEST_F(EngineTest, FallbackOffersTheLowestBalloonAboveTheLastRow) {
    // Only pairs in the last row: nothing poppable.
    game.balloons = MakeBoard({"123451234512345", "234512345123451", "345123451234512", "451234512345123",
                               "512345123451234", "123451234512345", "234512345123451", "345123451234512",
                               "451234512345123", "11.22.33.44.55."});
    EXPECT_EQ(engine.Solve(Snapshot({})), Codes{kHintMoveCode});
    // The hint is row 8, column 0, and the answer is not stored as a solved board.
    EXPECT_EQ(S().hintPoint.load(), PointOf(8, 0));
    EXPECT_TRUE(S().lastSolvedBoard.empty());  // the next call searches again
}

TEST_F(EngineTest, FallbackPointWhenNoBalloonCanBeOffered) {
    game.balloons = MakeBoard({"6.6............"});
    // The two colour-6 balloons give no offer here, so hintPoint falls back to the layout's
    // fallbackPoint.
    EXPECT_EQ(engine.Solve(Snapshot({})), Codes{kHintMoveCode});
    EXPECT_EQ(S().hintPoint.load(), game.points.fallbackPoint);
}

TEST_F(EngineTest, ThreadFailureFallsBackAndRetriesNextTime) {
    int attempts = 0;
    // A starter that reports failure, to take the path where no search thread exists.
    engine.SetThreadStarter([&](SolverState&, const Settings&) {
        ++attempts;
        return false;
    });
    game.balloons = MakeBoard({"11.............", "23............."});
    EXPECT_EQ(engine.Solve(Snapshot({})), Codes{kHintMoveCode});
    EXPECT_FALSE(S().searchBusy.load());
    // Even with no search, Solve offers a hint at row 1, column 0 and clears searchBusy.
    EXPECT_EQ(S().hintPoint.load(), PointOf(1, 0));
    // Cleared so the second call cannot reuse this answer; attempts reaching 2 shows that Solve
    // tries to start a search again.
    S().hintPoint = kNoPoint;
    engine.Solve(Snapshot({}));
    EXPECT_EQ(attempts, 2);
}

TEST_F(EngineTest, BoardButtonAndPopupWaitForARunningSearch) {
    // Nothing clears searchBusy here, so the search counts as running until the test clears it.
    engine.SetThreadStarter([](SolverState&, const Settings&) { return true; });  // never finishes
    game.balloons = MakeBoard({"11.............", "23............."});
    const std::string snap = Snapshot({BoardButton, BoardPopup});
    // While the search runs, neither the button nor the popup is clicked.
    EXPECT_EQ(engine.Solve(snap), Codes{});
    // The search ends without an answer: now the popup is clicked first.
    S().searchBusy = false;
    EXPECT_EQ(engine.Solve(snap), Codes{BoardPopup});
    const std::string buttonOnly = Snapshot({BoardButton});
    EXPECT_EQ(engine.Solve(buttonOnly), Codes{});  // a new snapshot: a new search
    S().searchBusy = false;
    EXPECT_EQ(engine.Solve(buttonOnly), Codes{BoardButton});
}

TEST_F(EngineTest, PowerupInProgressHoldsBackTheBoardButtonFor1500ms) {
    engine.SetThreadStarter([](SolverState&, const Settings&) { return true; });
    game.balloons = MakeBoard({"11.............", "23............."});
    engine.Solve(Snapshot({BoardButton}));
    S().searchBusy = false;
    S().powerupInProgress = true;
    // A clock that does not move on reading, so the elapsed time is exact.
    S().tick = [this] { return clock.load(); };
    clock = 100000;
    // The powerup started 1500 ms ago: 100000 - 98500.
    S().powerupStartTick = clock - 1500;
    // The button is held back: the fallback click is offered instead.
    EXPECT_EQ(engine.Solve(Snapshot({BoardButton})), Codes{kHintMoveCode});
    S().hintPoint = kNoPoint;
    EXPECT_TRUE(S().powerupInProgress);
    // At 1501 ms the hold is over and Solve clears powerupInProgress.
    clock += 1;
    engine.Solve(Snapshot({BoardButton}));
    EXPECT_FALSE(S().powerupInProgress);
}

TEST_F(EngineTest, ClearedBoardAfterAPowerupEndsWithTheBoardButton) {
    // The last balloon went with a powerup: the board reads empty and the
    // board button waits while the drag is in progress.
    for (const bool noRecords : {true, false}) {
        // Two forms of empty board: one with no cells at all and one of 150 empty cells.
        game.balloons = noRecords ? Board{} : MakeBoard({});
        S().tick = [this] { return clock.load(); };
        clock = 100000;
        S().powerupInProgress = true;
        S().powerupStartTick = clock;
        const std::string cleared = Snapshot({BoardButton, SecondPowerup});
        Codes codes = engine.Solve(cleared);
        // Up to four calls are allowed for the codes to settle to nothing.
        for (int call = 0; call < 3 && !codes.empty(); ++call) codes = engine.Solve(cleared);
        EXPECT_EQ(codes, Codes{}) << "nothing to click on an empty board while the drag lasts";
        EXPECT_EQ(S().hintPoint.load(), kNoPoint);
        // 2000 ms after the start, past the 1500 ms hold, the board button must follow within
        // three more calls, with no hint click on the way.
        clock += 2000;
        for (int call = 0; call < 3 && codes != Codes{BoardButton}; ++call) {
            codes = engine.Solve(cleared);
            EXPECT_NE(codes, Codes{kHintMoveCode}) << "no click anywhere on an empty board";
        }
        EXPECT_EQ(codes, Codes{BoardButton});
    }
}

TEST_F(EngineTest, OddHintPointGivesNothingToDo) {
    game.balloons = MakeBoard({"11.............", "23............."});
    const std::string snap = Snapshot({});
    engine.Solve(snap);
    // With the stored hint replaced by a point at x = -5, the reused answer gives no code.
    S().hintPoint = Point{-5, 10};
    EXPECT_EQ(engine.Solve(snap), Codes{});
}

TEST_F(EngineTest, SuperPopChosenFromSixBalloonsUp) {
    struct Case {
        const char* row;
        bool chosen;
    } cases[] = {{"111111.........", true}, {"11111..........", false}};
    for (const Case& c : cases) {
        // Row 1 alternates 2 and 3, so row 0's run is the only group.
        game.balloons = MakeBoard({c.row, "23232323......."});
        engine.Solve(Snapshot({}));
        EXPECT_EQ(S().superPopChosen.load(), c.chosen) << c.row;
    }
}

TEST_F(EngineTest, AlwaysUsePowerupsDragsTheFirstPowerupOntoTheMove) {
    settings.alwayspow = true;
    game.balloons = MakeBoard({"112345.........", "..3412........."});
    EXPECT_EQ(engine.Solve(Snapshot({FirstPowerup, SecondPowerup})), Codes{kHintMoveCode});
    // The hint drags from the first powerup button, and powerupTarget holds the move on the pair
    // in row 0.
    EXPECT_EQ(S().hintPoint.load(), game.points.firstPowerupButton);
    const Point target = S().powerupTarget.load();
    EXPECT_TRUE(target == PointOf(0, 0) || target == PointOf(0, 1));
}

TEST_F(EngineTest, SecondPowerupOnlyWhenTheDiagonalColumnIsNotFull) {
    settings.alwayspow = true;
    // Diagonal pair: (0,0) and (1,1), both colour 1. Column 0 holds one 1.
    game.balloons = MakeBoard({"132............", "414............"});
    game.balloons[2].colour = 2;
    game.balloons[17].colour = 2;  // a pair to find: (0,2)-(1,2)
    engine.Solve(Snapshot({SecondPowerup}));
    // The hint is the second powerup button, aimed at (0,0).
    EXPECT_EQ(S().hintPoint.load(), game.points.secondPowerupButton);
    EXPECT_EQ(S().powerupTarget.load(), PointOf(0, 0));

    // Nine 1s in column 0 (rows 0..8): too many of its colour, no powerup.
    Engine other(game, settings);
    other.State().tick = [this] { return clock += 1; };
    // Runs the search in place and reports a started thread when SearchThread returns 0.
    other.SetThreadStarter([](SolverState& s, const Settings& st) { return Engine::SearchThread(s, st) == 0; });
    game.balloons = MakeBoard({"1.2............", "112............", "1..............", "1..............",
                               "1..............", "1..............", "1..............", "1..............",
                               "1..............", "2.............."});
    other.Solve(Snapshot({SecondPowerup}));
    EXPECT_EQ(other.State().powerupTarget.load(), kNoPoint);
    // The hint is not the second powerup button either.
    EXPECT_NE(other.State().hintPoint.load(), game.points.secondPowerupButton);
}

TEST_F(EngineTest, EndOfGameSpendsTheFirstPowerupOnABlocker) {
    game.balloons = MakeBoard({"121............", "3.3............"});
    // With BoardButton and FirstPowerup marked, the first powerup goes to (0,1), the 2 between the
    // two 1s, and no search runs.
    EXPECT_EQ(engine.Solve(Snapshot({BoardButton, FirstPowerup})), Codes{kHintMoveCode});
    EXPECT_EQ(S().hintPoint.load(), game.points.firstPowerupButton);
    EXPECT_EQ(S().powerupTarget.load(), PointOf(0, 1));
    EXPECT_EQ(starts, 0);
}

TEST_F(EngineTest, EndOfGameWithoutPatternTakesTheRarestColour) {
    game.balloons = MakeBoard({"1.3.3.........."});
    EXPECT_EQ(engine.Solve(Snapshot({BoardPopup, FirstPowerup})), Codes{kHintMoveCode});
    // Colour 1 appears once and colour 3 twice, so the target is the lone 1 at (0,0).
    EXPECT_EQ(S().powerupTarget.load(), PointOf(0, 0));
}

TEST_F(EngineTest, OptionsChangedForcesANewSearch) {
    game.balloons = MakeBoard({"11.............", "23............."});
    const std::string snap = Snapshot({});
    engine.Solve(snap);
    engine.Solve(snap);
    // The second call reused the first answer.
    EXPECT_EQ(starts, 1);
    // Each flag forces a search even though the snapshot and the board are unchanged.
    S().optionsChanged = true;
    engine.Solve(snap);
    EXPECT_EQ(starts, 2);
    S().clearLastSolved = true;
    engine.Solve(snap);
    EXPECT_EQ(starts, 3);
}

TEST_F(EngineTest, ABoardThatMovesUnderARunningSearchAbortsIt) {
    engine.SetThreadStarter([](SolverState&, const Settings&) { return true; });
    game.balloons = MakeBoard({"11.............", "23............."});
    engine.Solve(Snapshot({}));
    EXPECT_FALSE(S().abortSearch.load());
    // The board changes while the never-ending search is still marked busy.
    game.balloons[1].colour = 4;
    EXPECT_EQ(engine.Solve(Snapshot({})), Codes{});
    EXPECT_TRUE(S().abortSearch.load());
    // Cleared so the search counts as over at the end of the test.
    S().searchBusy = false;
}

TEST(EngineThread, SearchesInTheBackground) {
    BoardSnapshot game;
    game.SetAnchor(kDefaultAnchor);
    game.balloons = MakeBoard({"112233.........", "445566........."});
    // Turns the 6s into 1s, so the board holds colours 1 to 5 only.
    for (balloon& b : game.balloons)
        if (b.colour == 6) b.colour = 1;
    AssignDefaultPoints(game.balloons, kDefaultBoardOrigin);
    Settings settings;
    Engine engine(game, settings);
    const std::string snap = SnapshotTemplate();
    const Codes first = engine.Solve(snap);
    // The background thread may or may not be done yet, so the first answer is either nothing or a
    // hint.
    EXPECT_TRUE(first.empty() || first == Codes{kHintMoveCode});
    // After waiting, the finished search must give a hint at a point that CellAtPoint maps to a
    // balloon.
    engine.WaitForSearch();
    EXPECT_EQ(engine.Solve(snap), Codes{kHintMoveCode});
    EXPECT_GE(CellAtPoint(game.balloons, engine.State().hintPoint.load()), 0);
}

TEST(EngineThread, DestroyingTheEngineStopsItsSearch) {
    BoardSnapshot game;
    game.SetAnchor(kDefaultAnchor);
    game.balloons = MakeBoard({"121212121212121", "212121212121212", "121212121212121", "212121212121212",
                               "121212121212121", "212121212121212", "121212121212121", "212121212121211"});
    Settings settings;
    {
        Engine engine(game, settings);
        engine.State().goal = -1;  // unreachable: the search runs for its full time
        engine.State().firstSolve = false;
        engine.Solve(SnapshotTemplate());
        // The scope ends with the search still running, so the engine's destructor has to stop it.
        ASSERT_TRUE(engine.State().searchBusy.load());
    }  // the sanitizer builds catch a thread left reading freed state
}

}  // namespace
}  // namespace zamfor
