// The game's look learnt while a game is played by hand: the simulated game
// in its second art style, which the shipped pictures do not know, played by
// the simulated player's own clicks while Zamfor only looks.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PlayDesktop.h"
#include "PlayOptions.h"
#include "HandPlay.h"
#include "controller/sim/SimZamfor.h"

namespace {

using namespace zamfor;

// The game played by hand once with Zamfor learning: its learner's items by what they show.
struct Learnt {
    std::string statusBefore;
    size_t zamforsInput = 0;
    std::map<std::string, LearnState> items;
};

Learnt LearnFromOneGame(const std::vector<std::string>& options) {
    tool::PlayOptions o;
    std::string error;
    EXPECT_TRUE(tool::ParsePlayOptions(options, o, error)) << error;
    tool::PlayDesktop d(o.host, o.secondMonitor);
    SimZamfor z(d.desktop, d.zamforAt);
    z.Start();
    d.desktop.SetForegroundWindow(d.host.Window());
    z.Run(5000);
    Learnt l;
    l.statusBefore = z.panes.text[kStatusPane];
    z.OpenLearning();
    EXPECT_TRUE(tool::PlayOneGameByHand(d, z));
    l.zamforsInput = d.desktop.SentInputs().size();
    for (const LearnItem& item : z.learner->Items()) l.items[item.what] = item.state;
    z.CloseLearning();
    return l;
}

TEST(LearnLook, OneGameByHandTeachesWhatTheBoardAndThePlayersClicksShow) {
    const std::vector<std::string> fromTheBoard = {"the board's cell layout", "the board's field colour",
                                                   "triangle (1st variant)", "first powerup", "second powerup",
                                                   "end-of-game pop-up's top edge"};
    const std::vector<std::string> fromTheClicks = {"score panel's corner", "score panel's button",
                                                    "Play Again button (left slice)", "Play Again button (right slice)"};
    struct Case {
        std::vector<std::string> where;
        bool clicksToo;  // the pages after the board learnt too
    };
    // At 150 % the pages after the board are not learnt yet.
    for (const Case& c : {Case{{}, true}, Case{{"--monitor", "second"}, false}}) {
        SCOPED_TRACE(c.where.empty() ? "100 %" : "150 % on the second monitor");
        std::vector<std::string> options = {"--art", "2", "--seed", "5", "--interstitials", "100"};
        options.insert(options.end(), c.where.begin(), c.where.end());
        const Learnt l = LearnFromOneGame(options);
        EXPECT_EQ(l.statusBefore, "Game not recognised: Options > Learn the game's look");
        EXPECT_EQ(l.zamforsInput, 0u);
        for (const std::string& item : fromTheBoard) EXPECT_EQ(l.items.at(item), LearnState::LearntNow) << item;
        // The game ended with balloons left: its cleared button was never shown.
        EXPECT_EQ(l.items.at("cleared board's button"), LearnState::BuiltIn);
        if (!c.clicksToo) continue;
        for (const std::string& item : fromTheClicks) EXPECT_EQ(l.items.at(item), LearnState::LearntNow) << item;
    }
}

TEST(LearnLook, TheHookLastsAsLongAsTheLearningAndAPageWithoutABoardIsNotCalledUnrecognised) {
    tool::PlayOptions o;
    std::string error;
    ASSERT_TRUE(tool::ParsePlayOptions({"--art", "2", "--screen", "panel"}, o, error)) << error;
    tool::PlayDesktop d(o.host);
    SimZamfor z(d.desktop, d.zamforAt);
    z.Start();
    d.desktop.SetForegroundWindow(d.host.Window());
    z.Run(5000);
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
