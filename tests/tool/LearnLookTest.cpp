// The game's look learnt while a game is played by hand: the simulated game
// in its second art style, which the shipped pictures do not know, played by
// the simulated player's own clicks while Zamfor only looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "PlayDesktop.h"
#include "PlayOptions.h"
#include "RunTool.h"
#include "controller/sim/SimZamfor.h"
#include "look/Look.h"
#include "platform/ModulePath.h"

namespace {

using namespace zamfor;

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
// At 150 % every picture is cut from the page as it comes back from the
// screen, and is searched for as such: the score panel's corner, loosely
// searched, would match the board screen too.
struct LearnCase {
    const char* name;
    const char* options;
    const char* scale;  // what scales.txt gives each picture learnt; empty: no such file
};

class LearnLookAt : public ::testing::TestWithParam<LearnCase> {};

TEST_P(LearnLookAt, OneGameByHandTeachesTheLookAndAutoPlayThenPlaysWithIt) {
    const LearnCase& c = GetParam();
    const std::string dir = ::testing::TempDir() + "learnt" + c.scale;
    std::filesystem::remove_all(dir);
    const Result r = RunTool(std::string("play --art 2 --games 2 --seed 7 --interstitials 100 --numbersolve 2 ") +
                             c.options + " --learn " + dir);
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
    EXPECT_EQ(r.out.find("was not kept"), std::string::npos) << r.out;
    // The game ended with balloons left: its cleared button was never shown.
    EXPECT_EQ(StateOf(r.out, "cleared board's button"), "built in") << r.out;
    EXPECT_NE(r.out.find("games played 2,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("misclicks 0, misreads 0 of"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("counted by Zamfor: \"Games: 2\""), std::string::npos) << r.out;

    const std::string scales = PathInFolder(dir, "scales.txt");
    if (*c.scale == 0) {
        EXPECT_FALSE(std::filesystem::exists(scales));
        return;
    }
    std::ifstream in(scales);
    std::map<std::string, std::string> given;
    for (std::string id, percent; in >> id >> percent;) given[id] = percent;
    for (const LookPicture& p : kLookPictures) {
        if (StateOf(r.out, p.shows) == "learnt now") {
            EXPECT_EQ(given[std::to_string(p.id)], c.scale) << p.shows;
        }
    }
    EXPECT_EQ(given.size(), 12u);  // the pictures of the list above, the field and layout being no picture
}

INSTANTIATE_TEST_SUITE_P(Scales, LearnLookAt,
                         ::testing::Values(LearnCase{"100", "--playouts-per-move 100", ""},
                                           LearnCase{"150", "--playouts-per-move 30 --monitor second", "150"}),
                         [](const auto& info) { return std::string("At") + info.param.name + "Percent"; });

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
