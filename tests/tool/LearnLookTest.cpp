// The game's look learnt while a game is played by hand: the simulated game
// in its second art style, which the shipped pictures do not know, played by
// the simulated player's own clicks while Zamfor only looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "PlayDesktop.h"
#include "PlayOptions.h"
#include "HandPlay.h"
#include "RunTool.h"
#include "controller/sim/SimZamfor.h"

namespace {

using namespace zamfor;

// The game played by hand once with Zamfor learning: its learner's items by what they show.
struct Learnt {
    std::string statusBefore;
    size_t zamforsInput = 0;
    std::map<std::string, LearnState> items;
    std::vector<std::string> notes;
};

Learnt LearnFromOneGame(const std::vector<std::string>& options) {
    tool::PlayOptions o;
    std::string error;
    EXPECT_TRUE(tool::ParsePlayOptions(options, o, error)) << error;
    tool::PlayDesktop d(o.host, o.secondMonitor);
    SimZamfor z(d.desktop, d.zamforAt);
    z.Start();
    d.desktop.SetForegroundWindow(d.host.Window());
    z.RunUntil([&] { return z.panes.text[kStatusPane] == "Game not recognised: Options > Learn the game's look"; }, 20'000);
    Learnt l;
    l.statusBefore = z.panes.text[kStatusPane];
    z.OpenLearning();
    EXPECT_TRUE(tool::PlayOneGameByHand(d, z));
    l.zamforsInput = d.desktop.SentInputs().size();
    for (const LearnItem& item : z.learner->Items()) l.items[item.what] = item.state;
    l.notes = z.learner->Notes();
    z.CloseLearning();
    return l;
}

// The state play --learn says for an item.
std::string StateOf(const std::string& out, const std::string& item) {
    const size_t at = out.find("\n" + item + ": ");
    if (at == std::string::npos) return "not listed";
    const size_t from = at + item.size() + 3;
    return out.substr(from, out.find('\n', from) - from);
}

const std::vector<std::string> kFromTheBoard = {"the board's cell layout", "the board's field colour",
                                                "triangle (1st variant)", "first powerup", "second powerup",
                                                "site's home icon", "end-of-game pop-up's top edge"};
const std::vector<std::string> kFromPlayAgain = {"Play Again page's frame corner", "Play Again button (left slice)",
                                                 "Play Again button (right slice)"};

// Seed 7's games after the one played by hand show the same interstitial
// and, with searches this short, end with balloons left, so what one game
// teaches is all they need (a cleared board shows a button it never showed).
TEST(LearnLook, OneGameByHandTeachesTheLookAndAutoPlayThenPlaysWithIt) {
    const std::string dir = ::testing::TempDir() + "learnt100";
    const Result r = RunTool("play --art 2 --games 2 --seed 7 --interstitials 100 --numbersolve 2 "
                             "--playouts-per-move 100 --learn " + dir);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("status before learning: Game not recognised: Options > Learn the game's look"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Zamfor's input while learning: 0\n"), std::string::npos) << r.out;
    std::vector<std::string> learnt = kFromTheBoard;
    learnt.insert(learnt.end(), kFromPlayAgain.begin(), kFromPlayAgain.end());
    for (const char* item : {"score panel's corner", "score panel's button", "CONTINUE lettering (upper slice)",
                             "CONTINUE lettering (lower slice)"})
        learnt.push_back(item);
    for (const std::string& item : learnt) EXPECT_EQ(StateOf(r.out, item), "learnt now") << item << "\n" << r.out;
    // The game ended with balloons left: its cleared button was never shown.
    EXPECT_EQ(StateOf(r.out, "cleared board's button"), "built in") << r.out;
    EXPECT_NE(r.out.find("games played 2,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("misclicks 0, misreads 0 of"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("counted by Zamfor: \"Games: 2\""), std::string::npos) << r.out;
}

// At 150 % the reader searches more loosely: the score panel's corner of
// this style then also matches the board screen, and is refused.
TEST(LearnLook, AtAnotherScaleWhatTheReaderWouldAlsoFindElsewhereIsRefused) {
    const Learnt l = LearnFromOneGame({"--art", "2", "--seed", "7", "--interstitials", "100", "--monitor", "second"});
    EXPECT_EQ(l.statusBefore, "Game not recognised: Options > Learn the game's look");
    EXPECT_EQ(l.zamforsInput, 0u);
    for (const std::vector<std::string>& items : {kFromTheBoard, kFromPlayAgain})
        for (const std::string& item : items) EXPECT_EQ(l.items.at(item), LearnState::LearntNow) << item;
    EXPECT_EQ(l.items.at("score panel's corner"), LearnState::Missing);
    EXPECT_NE(std::find(l.notes.begin(), l.notes.end(),
                        "score panel's corner was not kept: it also matches on the board screen"),
              l.notes.end());
}

TEST(LearnLook, TheHookLastsAsLongAsTheLearningAndAPageWithoutABoardIsNotCalledUnrecognised) {
    tool::PlayOptions o;
    std::string error;
    ASSERT_TRUE(tool::ParsePlayOptions({"--art", "2", "--screen", "panel"}, o, error)) << error;
    tool::PlayDesktop d(o.host);
    SimZamfor z(d.desktop, d.zamforAt);
    z.Start();
    d.desktop.SetForegroundWindow(d.host.Window());
    z.Run(12'000);  // past the first looks at the window for a board
    EXPECT_NE(z.panes.text[kStatusPane], "Game not recognised: Options > Learn the game's look");
    EXPECT_EQ(d.desktop.MouseHookCount(), 0u);
    z.OpenLearning();
    EXPECT_EQ(d.desktop.MouseHookCount(), 1u);
    EXPECT_EQ(z.panes.text[kStatusPane], "Learning the game's look...");
    // AutoPlay does nothing while Zamfor learns.
    z.Press(kAutoPlayButton);
    z.Run(2000);
    EXPECT_FALSE(z.process.flags.autoPlayOn);
    z.CloseLearning();
    EXPECT_EQ(d.desktop.MouseHookCount(), 0u);
}

}  // namespace
