// The game's flow: pops, powerups, the screens after a game and the record.
#include <gtest/gtest.h>

#include "BoardText.h"
#include "sim/Game.h"
#include "sim/PageLayout.h"

namespace zamfor::sim {
namespace {

using Kind = SimEvent::Kind;

using testing::Parse;
using testing::Rows;

const SimEvent* Last(const Game& g, Kind k) {
    const SimEvent* found = nullptr;
    for (const SimEvent& e : g.Events())
        if (e.kind == k) found = &e;
    return found;
}

Point At(int row, int col) { return BodyCentre(row, col, false); }

// Lets a second pass on the game's clock: the balloons settle, the next
// screen loads.
void Later(Game& g) { g.Tick(g.Now() + 1000); }

TEST(Flow, ClickPopsAGroupAndRecordsItsCells) {
    Game g;
    g.SetBoard(Parse(Rows({"112............", "233............"})));
    g.Click(At(0, 0));
    const SimEvent* pop = Last(g, Kind::Pop);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->colour, 1);
    EXPECT_EQ(pop->cells, (std::vector<Cell>{{0, 0}, {0, 1}}));
    EXPECT_EQ(FormatBoard(g.CurrentBoard()), Rows({"232............", "..3............"}));
    EXPECT_EQ(ToJson(*pop), "{\"event\":\"pop\",\"game\":1,\"colour\":1,\"size\":2,\"cells\":[[0,0],[0,1]]}");
}

TEST(Flow, ClicksThatPopNothing) {
    Game g;
    g.SetBoard(Parse(Rows({"12.............", "33............."})));
    g.Click(At(0, 0));  // a single balloon
    EXPECT_NE(Last(g, Kind::Dud), nullptr);
    g.Click({20, 20});  // off the board
    const SimEvent* miss = Last(g, Kind::Miss);
    ASSERT_NE(miss, nullptr);
    EXPECT_EQ(miss->name, "board");
    g.MouseDown(At(1, 0));  // pressed on one balloon, released on another
    g.MouseUp(At(0, 1));
    EXPECT_EQ(Last(g, Kind::Pop), nullptr);
}

TEST(Flow, ThroughTheEndOfAGameToTheNextBoard) {
    SimOptions o;
    o.interstitialPercent = 0;
    Game g(o);
    g.SetBoard(Parse(Rows({"1122...........", "3.............."})));
    g.Click(At(0, 0));
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);
    ASSERT_EQ(FormatBoard(g.CurrentBoard()), Rows({"322............"}));
    Later(g);
    g.Click(At(0, 1));  // the 2s: only the 3 is left
    EXPECT_EQ(g.CurrentScreen(), Screen::BoardEnd);
    Later(g);
    g.Click({(kEndPanel.left + kEndPanel.right) / 2, kEndPanel.top + 5});
    const SimEvent* over = Last(g, Kind::GameOver);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(over->left, 1);
    Later(g);
    EXPECT_EQ(g.CurrentScreen(), Screen::Panel);
    g.Click({kPanelButton.left + 10, kPanelButton.top + 10});
    Later(g);
    EXPECT_EQ(g.CurrentScreen(), Screen::PlayAgain);
    g.Click({kPlayAgainButton.left + 10, kPlayAgainButton.top + 10});
    Later(g);
    EXPECT_EQ(g.CurrentScreen(), Screen::HomeOnly);
    g.Tick(5000);
    g.Tick(5000 + o.loadingMs - 1);
    EXPECT_EQ(g.CurrentScreen(), Screen::HomeOnly);
    g.Tick(5000 + o.loadingMs);
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);
    EXPECT_EQ(g.GameNumber(), 2);
    EXPECT_EQ(g.CurrentBoard().CountBalloons(), 150);
    EXPECT_TRUE(g.PowerupAvailable(1) && g.PowerupAvailable(2));
    std::vector<std::string> buttons;
    for (const SimEvent& e : g.Events())
        if (e.kind == Kind::Button) buttons.push_back(e.name);
    EXPECT_EQ(buttons, (std::vector<std::string>{"end-panel", "panel", "play-again"}));
}

TEST(Flow, ClearedBoardShowsTheBoardButton) {
    Game g;
    g.SetBoard(Parse(Rows({"11............."})));
    g.Click(At(0, 1));
    EXPECT_EQ(g.CurrentScreen(), Screen::BoardCleared);
    EXPECT_NE(Last(g, Kind::BoardCleared), nullptr);
    Later(g);
    g.Click({kBoardButton.left + 3, kBoardButton.top + 3});
    ASSERT_NE(Last(g, Kind::GameOver), nullptr);
    EXPECT_EQ(Last(g, Kind::GameOver)->left, 0);
    Later(g);
    EXPECT_EQ(g.CurrentScreen(), Screen::Panel);
}

TEST(Flow, InterstitialsComeAfterPlayAgainAndTheirButtonStartsAGame) {
    SimOptions o;
    o.interstitialPercent = 100;
    Game g(o);
    g.ShowScreen(Screen::PlayAgain);
    g.Click({kPlayAgainButton.left + 10, kPlayAgainButton.top + 10});
    g.Tick(o.buttonDelayMs);
    g.Tick(o.buttonDelayMs + o.loadingMs);
    ASSERT_TRUE(IsInterstitial(g.CurrentScreen()));
    const Rect button = g.CurrentScreen() == Screen::Continue       ? kContinueButton
                        : g.CurrentScreen() == Screen::ContinueGame ? kContinueGameButton
                                                                    : kBackToGameButton;
    g.Click({button.left + 20, button.top + 20});
    Later(g);
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);
    EXPECT_EQ(g.GameNumber(), 2);
}

TEST(Powerups, FirstPopsTheBalloonItIsDroppedOnEvenOnTheLastRow) {
    Game g;
    Board b;
    b.Set(0, 0, 1);
    b.Set(0, 1, 1);
    for (int r = 0; r < 10; ++r) b.Set(r, 2, 2 + r % 2);
    g.SetBoard(b);
    g.Drag(kFirstPowerupCentre, At(9, 2));
    const SimEvent* used = Last(g, Kind::Powerup);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->which, 1);
    EXPECT_EQ(used->cells, (std::vector<Cell>{{9, 2}}));
    EXPECT_FALSE(g.PowerupAvailable(1));
    EXPECT_EQ(g.CurrentBoard().At(9, 2), 0);
    // Once a game only: a second drag does nothing to the board.
    Later(g);
    const Board before = g.CurrentBoard();
    g.Drag(kFirstPowerupCentre, At(0, 0));
    EXPECT_EQ(g.CurrentBoard(), before);
}

TEST(Powerups, SecondPopsTheDiagonallyJoinedBalloonsOfOneColour) {
    Game g;
    g.SetBoard(Parse(Rows({"1.1............", ".12............", "2.3............"})));
    g.Drag(kSecondPowerupCentre, At(0, 0));
    const SimEvent* used = Last(g, Kind::Powerup);
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->which, 2);
    EXPECT_EQ(used->cells, (std::vector<Cell>{{0, 0}, {0, 2}, {1, 1}}));
    EXPECT_FALSE(g.PowerupAvailable(2));
}

TEST(Powerups, DroppedOnNothingIsKept) {
    Game g;
    g.Drag(kFirstPowerupCentre, {20, 20});
    EXPECT_NE(Last(g, Kind::PowerupMissed), nullptr);
    EXPECT_TRUE(g.PowerupAvailable(1));
    g.Click(kFirstPowerupCentre);  // a click on the button is not a use
    EXPECT_TRUE(g.PowerupAvailable(1));
}

TEST(Powerups, OnTheEndPanelAPowerupThatMakesAMoveResumesTheGame) {
    Game g;
    g.SetBoard(Parse(Rows({"121............", "3.............."})));
    g.Click(At(0, 0));  // a dud: the board already has no move
    g.ShowScreen(Screen::BoardEnd);
    g.SetBoard(Parse(Rows({"121............", "3.............."})));
    g.Drag(kFirstPowerupCentre, At(0, 1));
    EXPECT_EQ(g.CurrentScreen(), Screen::Board);
}

// ---- time ---------------------------------------------------------------------

// After a pop the balloons rise for a while: their sprites move from the old
// cells to the new ones, and a click meanwhile reaches nothing and is
// recorded as too early.
TEST(Time, BalloonsRiseAfterAPopAndEarlyClicksMiss) {
    SimOptions o;
    o.riseMs = 300;
    Game g(o);
    g.SetBoard(Parse(Rows({"11.............", "23.............", "23............."})));
    g.Tick(1000);
    g.Click(At(0, 0));
    ASSERT_NE(Last(g, Kind::Pop), nullptr);
    EXPECT_TRUE(g.Rising());
    auto spriteOf = [&](int colour) {
        for (const BalloonSprite& b : g.Sprites())
            if (b.colour == colour) return b;
        return BalloonSprite{};
    };
    // The red starts where it was (row 1) and ends in row 0.
    EXPECT_EQ(spriteOf(2).y, BodyCentre(1, 0, false).y);
    g.Tick(1150);
    EXPECT_LT(spriteOf(2).y, BodyCentre(1, 0, false).y);
    EXPECT_GT(spriteOf(2).y, BodyCentre(0, 0, false).y);
    EXPECT_FALSE(g.Bursts().empty());
    EXPECT_EQ(g.Gain().points, 20);
    g.Click(At(0, 1));
    const SimEvent* early = Last(g, Kind::Miss);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->during, "rise");
    EXPECT_EQ(ToJson(*early), "{\"event\":\"miss\",\"x\":" + std::to_string(At(0, 1).x) + ",\"y\":" +
                                  std::to_string(At(0, 1).y) + ",\"screen\":\"board\",\"t\":1150,\"during\":\"rise\"}");
    g.Tick(1300);
    EXPECT_FALSE(g.Rising());
    EXPECT_EQ(spriteOf(2).y, BodyCentre(0, 0, false).y);
    EXPECT_TRUE(g.Bursts().empty());
}

// A button's next screen comes only after the loading delay; until then
// the screen stays and clicks miss.
TEST(Time, TheNextScreenLoadsAfterAButton) {
    SimOptions o;
    o.buttonDelayMs = 600;
    Game g(o);
    g.ShowScreen(Screen::Panel);
    g.Tick(2000);
    g.Click({kPanelButton.left + 10, kPanelButton.top + 10});
    EXPECT_EQ(g.CurrentScreen(), Screen::Panel);
    EXPECT_STREQ(g.PressedButton(), "panel");
    g.Tick(2599);
    g.Click({kPanelButton.left + 10, kPanelButton.top + 10});
    ASSERT_NE(Last(g, Kind::Miss), nullptr);
    EXPECT_EQ(Last(g, Kind::Miss)->during, "loading");
    g.Tick(2600);
    EXPECT_EQ(g.CurrentScreen(), Screen::PlayAgain);
    EXPECT_EQ(g.PressedButton(), nullptr);
}

TEST(Zoom, Ctrl0ResetsTheZoomAndIsRecorded) {
    SimOptions o;
    o.zoom = 90;
    Game g(o);
    EXPECT_EQ(g.Zoom(), 90);
    g.ResetZoom();
    EXPECT_EQ(g.Zoom(), 100);
    ASSERT_NE(Last(g, Kind::Zoom), nullptr);
    EXPECT_EQ(ToJson(*Last(g, Kind::Zoom)), "{\"event\":\"zoom\",\"zoom\":100}");
}

TEST(Record, GameStartAndGameOverCarryWhatTestsNeed) {
    Game g;
    ASSERT_NE(Last(g, Kind::GameStart), nullptr);
    EXPECT_EQ(Last(g, Kind::GameStart)->game, 1);
    SimEvent over;
    over.kind = Kind::GameOver;
    over.game = 3;
    over.left = 7;
    over.score = 420;
    EXPECT_EQ(ToJson(over), "{\"event\":\"game-over\",\"game\":3,\"left\":7,\"score\":420}");
}

}  // namespace
}  // namespace zamfor::sim
