#include <gtest/gtest.h>

#include <atomic>
#include <random>

#include "Fixtures.h"
#include "solver/Board.h"
#include "solver/Search.h"

namespace zamfor {
namespace {

using testing::MakeBoard;
using testing::PointOf;

// A clock that moves on by `step` ms at every reading.
struct SteppingClock {
    std::shared_ptr<std::atomic<uint32_t>> now = std::make_shared<std::atomic<uint32_t>>(0);
    uint32_t step;
    std::function<uint32_t()> Fn() const {
        return [now = now, step = step] { return now->fetch_add(step); };
    }
};

SolverState& Prepare(SolverState& s, int32_t target, int32_t goal, uint32_t clockStep = 0) {
    s.target = target;
    s.goal = goal;
    s.tick = SteppingClock{.step = clockStep}.Fn();
    s.seed = [] { return uint64_t(99); };
    return s;
}

// One pair in the top row and nothing poppable after it: every playout leaves 8.
const std::initializer_list<const char*> kOnePair = {"112345.........", "..3412........."};

TEST(RandomPlayoutSearch, NoPoppableGroupGivesNoneAtOnce) {
    Board b = MakeBoard({"123451234512345", "234512345123451", "345123451234512", "451234512345123",
                         "512345123451234", "123451234512345", "234512345123451", "345123451234512",
                         "451234512345123", "11.22.33.44.55."});
    SolverState s;
    Prepare(s, 5, 0, 1);
    EXPECT_EQ(RandomPlayoutSearch(s, b), kNoPoint);
    EXPECT_EQ(s.playouts.load(), 1u);
}

TEST(RandomPlayoutSearch, StopsAtTheGoalButNotOneAbove) {
    const Board b = MakeBoard(kOnePair);
    {
        SolverState s;
        Prepare(s, 5, /*goal=*/8, /*clockStep=*/1);
        // The pair's first cell, whichever of the two the draw hit.
        EXPECT_EQ(RandomPlayoutSearch(s, b), PointOf(0, 0));
        EXPECT_EQ(s.playouts.load(), 1u);
        EXPECT_EQ(s.goal.load(), 8);
        EXPECT_EQ(s.plan.size(), 1u);
        EXPECT_FALSE(s.planUpdate.load());
    }
    {
        SolverState s;
        Prepare(s, 5, /*goal=*/7, /*clockStep=*/1);
        EXPECT_NE(RandomPlayoutSearch(s, b), kNoPoint);
        EXPECT_GT(s.playouts.load(), 1u);
        EXPECT_EQ(s.goal.load(), 8);  // relaxed to what the search reached
        EXPECT_FALSE(s.planUpdate.load());
    }
}

TEST(RandomPlayoutSearch, GoalReachedWithoutPlanUpdateKeepsGoalAndPlan) {
    const Board b = MakeBoard(kOnePair);
    SolverState s;
    Prepare(s, 5, 9, 1);
    s.planUpdate = false;
    s.plan = {42, 43};
    EXPECT_NE(RandomPlayoutSearch(s, b), kNoPoint);
    EXPECT_EQ(s.goal.load(), 9);
    EXPECT_EQ(s.plan, (std::vector<int>{42, 43}));
}

TEST(RandomPlayoutSearch, TimeLimitDependsOnTheTarget) {
    // The clock moves 1 ms per reading: one reading at the start, one per playout.
    struct Case {
        int32_t target;
        uint64_t playouts;
    } cases[] = {{0, 1001}, {5, 751}, {10, 751}};
    const Board b = MakeBoard(kOnePair);
    for (const Case& c : cases) {
        SolverState s;
        Prepare(s, c.target, /*goal unreachable*/ -1, 1);
        EXPECT_NE(RandomPlayoutSearch(s, b), kNoPoint) << c.target;
        EXPECT_EQ(s.playouts.load(), c.playouts) << c.target;
    }
}

TEST(RandomPlayoutSearch, TimeOutKeepsTheBestPlanAndRelaxesTheGoal) {
    // Popping 2-2 first joins the 1s and then the 3s, leaving one balloon;
    // popping the upright 1-1 first leaves four.
    Board b = MakeBoard({"12213..........", "3..14.........."});
    SolverState s;
    Prepare(s, 5, -1, 1);
    EXPECT_EQ(RandomPlayoutSearch(s, b), PointOf(0, 1));
    EXPECT_EQ(s.goal.load(), 1);
    ASSERT_EQ(s.plan.size(), 3u);
    EXPECT_EQ(s.plan[0], 1);
}

TEST(RandomPlayoutSearch, ReplaysThePlanAndSkipsStaleEntries) {
    // Two pairs. The plan names a single balloon first (stale), then the second
    // pair; the trial must pop the second pair first, then the first.
    Board b = MakeBoard({"11.22..........", "34.56.........."});
    SolverState s;
    Prepare(s, 5, /*goal=*/6, 1);
    s.plan = {15, 3};
    EXPECT_EQ(RandomPlayoutSearch(s, b), PointOf(0, 3));
    EXPECT_EQ(s.plan, (std::vector<int>{3, 0}));
    EXPECT_EQ(s.playouts.load(), 1u);
}

TEST(RandomPlayoutSearch, AbortGivesNone) {
    const Board b = MakeBoard(kOnePair);
    SolverState s;
    Prepare(s, 5, -1, 1);
    s.abortSearch = true;
    EXPECT_EQ(RandomPlayoutSearch(s, b), kNoPoint);
}

TEST(RandomPlayoutSearch, ClearsFullRandomBoardsGivenTime) {
    // A search with a clearing plan in reach finds it: goal 0 is met well
    // within a generous clock.
    std::mt19937 gen(3);
    int cleared = 0;
    for (int i = 0; i < 5; ++i) {
        Board b(150);
        for (balloon& c : b) c.colour = int(gen() % 3) + 1;  // three colours: easy to clear
        AssignDefaultPoints(b, kDefaultBoardOrigin);
        SolverState s;
        Prepare(s, 0, 0, 1);
        s.timeLimitOverrideMs = 200000;  // readings, with this clock
        if (RandomPlayoutSearch(s, b) != kNoPoint && s.goal.load() == 0) ++cleared;
    }
    EXPECT_EQ(cleared, 5);
}

// A full board that chance leaves one balloon short: 200000 playouts from
// the start (two seeds) leave one, and so do the 20000 of the test below.
const std::initializer_list<const char*> kOneShort = {
    "142243542352542", "533141222332512", "341212425541513", "252451331221311", "324533321451534",
    "413451515244152", "144441442514145", "145525343311151", "351452352413252", "453153213224111"};

// Plays the plan out with the primitives: balloons left, or -1 when an entry pops nothing.
int32_t LeftAfterPlan(Board b, const std::vector<int>& plan) {
    for (int cell : plan) {
        if (GroupSize(b, cell, true) < 2) return -1;
        Collapse(b);
    }
    return CountGroups(b) == 0 ? CountBalloons(b) : -1;
}

SolverState& Budget(SolverState& s, uint32_t playouts, uint32_t playoutShare) {
    s.target = 0;
    s.goal = 0;
    UsePlayoutLimit(s, playouts);
    UseSeedSequence(s, 7);
    s.playoutSharePercent = playoutShare;
    return s;
}

TEST(RandomPlayoutSearch, NestedSearchClearsABoardThePlayoutsLeaveOneShort) {
    const Board b = MakeBoard(kOneShort);
    struct Case {
        uint32_t playoutShare;
        int32_t left;
        uint64_t nestedFinds;
    } cases[] = {{100, 1, 0}, {SolverState::kPlayoutSharePercent, 0, 1}};
    for (const Case& c : cases) {
        SolverState s;
        Budget(s, 20000, c.playoutShare);
        const Point move = RandomPlayoutSearch(s, b);
        EXPECT_LE(s.playouts.load(), 20001u) << c.playoutShare;
        EXPECT_EQ(s.goal.load(), c.left) << c.playoutShare;
        EXPECT_EQ(s.nestedFinds.load(), c.nestedFinds) << c.playoutShare;
        // The plan kept for the next searches is the game that got there, and
        // the answer is its first move.
        ASSERT_FALSE(s.plan.empty());
        EXPECT_EQ(LeftAfterPlan(b, s.plan), c.left) << c.playoutShare;
        EXPECT_EQ(move, b[size_t(s.plan[0])].point());
    }
}

TEST(RandomPlayoutSearch, NestedSearchKeepsTheTimeLimitAndTheAbort) {
    const Board b = MakeBoard(kOneShort);
    {
        // Out of time in the nested search: the best game so far, and the goal relaxed to it.
        SolverState s;
        Budget(s, 3000, 20).goal = -1;
        const Point move = RandomPlayoutSearch(s, b);
        EXPECT_EQ(s.playouts.load(), 3001u);
        EXPECT_EQ(s.nestedSearches.load(), 1u);
        EXPECT_GE(s.goal.load(), 0);
        EXPECT_EQ(LeftAfterPlan(b, s.plan), s.goal.load());
        ASSERT_FALSE(s.plan.empty());
        EXPECT_EQ(move, b[size_t(s.plan[0])].point());
        EXPECT_FALSE(s.planUpdate.load());
    }
    {
        // Aborted after 1000 playouts, well into the nested search: no answer,
        // not one more playout, and the plan and goal as they were.
        SolverState s;
        Budget(s, 3000, 20).goal = -1;
        s.plan = {42};
        s.tick = [&s] {
            const uint64_t n = s.playouts.load();
            if (n >= 1000) s.abortSearch = true;
            return uint32_t(n);
        };
        EXPECT_EQ(RandomPlayoutSearch(s, b), kNoPoint);
        EXPECT_EQ(s.playouts.load(), 1000u);
        EXPECT_EQ(s.nestedSearches.load(), 1u);
        EXPECT_EQ(s.goal.load(), -1);
        EXPECT_EQ(s.plan, std::vector<int>{42});
    }
}

}  // namespace
}  // namespace zamfor
