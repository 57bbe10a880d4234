// PoppitSim's command line.
#include <gtest/gtest.h>

#include "sim/HostOptions.h"

namespace zamfor::sim {
namespace {

TEST(HostOptions, EveryOptionSetsItsVariation) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--seed", "42", "--noise", "6", "--shifted", "--zoom", "125", "--browser", "firefox",
                                  "--triangle", "3", "--art", "2", "--screen", "panel", "--interstitials", "100",
                                  "--loading", "250", "--pos", "10,-5", "--page", "900x650", "--frame", "11",
                                  "--record", "out.jsonl"},
                                 o, error))
        << error;
    EXPECT_EQ(o.game.seed, 42u);
    EXPECT_EQ(o.game.noise, 6);
    EXPECT_TRUE(o.game.shifted);
    EXPECT_EQ(o.game.zoom, 125);
    EXPECT_EQ(o.browser, Browser::Firefox);
    EXPECT_EQ(o.game.triangle, 3);
    EXPECT_EQ(o.game.art, 2);
    EXPECT_EQ(o.start, Screen::Panel);
    EXPECT_EQ(o.game.interstitialPercent, 100);
    EXPECT_EQ(o.game.loadingMs, 250u);
    EXPECT_EQ(o.x, 10);
    EXPECT_EQ(o.y, -5);
    EXPECT_EQ(o.pageWidth, 900);
    EXPECT_EQ(o.pageHeight, 650);
    EXPECT_EQ(o.frameWidth, 11);
    EXPECT_EQ(o.record, "out.jsonl");
}

TEST(HostOptions, TimeAndScreenOptions) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--rise", "250", "--button-delay", "400", "--scale", "150", "--brightness", "-8",
                                  "--gamma", "1.2", "--rgb565", "--infobar", "5000"},
                                 o, error))
        << error;
    EXPECT_EQ(o.game.riseMs, 250u);
    EXPECT_EQ(o.game.buttonDelayMs, 400u);
    EXPECT_EQ(o.game.deviceScale, 150);
    EXPECT_EQ(o.game.brightness, -8);
    EXPECT_DOUBLE_EQ(o.game.gamma, 1.2);
    EXPECT_TRUE(o.game.rgb565);
    EXPECT_EQ(o.infobarMs, 5000);
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--gamma", "0"}, {"--gamma", "x"}, {"--brightness", "300"}, {"--rise", "-1"}}) {
        HostOptions b;
        EXPECT_FALSE(ParseHostOptions(bad, b, error)) << bad[0] << " " << bad[1];
    }
}

// Any whole percentage from 100 to 200; without --page the page area is the
// site's minimum layout at that scale (rounded up), with it exactly as given.
TEST(HostOptions, TheDisplayScaleAndThePageAreaInDevicePixels) {
    struct Case {
        std::vector<std::string> args;
        int scale, width, height;
        bool stretched;
    } cases[] = {
        {{}, 100, 848, 600, false},
        {{"--scale", "100"}, 100, 848, 600, false},
        {{"--scale", "101"}, 101, 857, 606, false},
        {{"--scale", "133", "--stretched"}, 133, 1128, 798, true},
        {{"--scale", "150"}, 150, 1272, 900, false},
        {{"--stretched", "--scale", "200"}, 200, 1696, 1200, true},
        {{"--page", "1700x1200", "--scale", "200"}, 200, 1700, 1200, false},
        {{"--scale", "125", "--page", "848x600"}, 125, 848, 600, false},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const std::string& a : c.args) what += a + " ";
        HostOptions o;
        std::string error;
        ASSERT_TRUE(ParseHostOptions(c.args, o, error)) << what << error;
        EXPECT_EQ(o.game.deviceScale, c.scale) << what;
        EXPECT_EQ(o.pageWidth, c.width) << what;
        EXPECT_EQ(o.pageHeight, c.height) << what;
        EXPECT_EQ(o.game.stretched, c.stretched) << what;
    }
    for (const char* bad : {"99", "201", "0", "-150", "1.5", "150%", "125.0", ""}) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(ParseHostOptions({"--scale", bad}, o, error)) << bad;
        EXPECT_EQ(error, "--scale takes a whole percentage from 100 to 200") << bad;
    }
}

// Another command's options pass through in order for its own parser; the
// options both know have one meaning, the game's.
TEST(HostOptions, OptionsItDoesNotKnowAreLeftForTheCaller) {
    HostOptions o;
    o.x = 20;
    std::string error;
    std::vector<std::string> rest;
    ASSERT_TRUE(ParseHostOptions({"--games", "3", "--seed", "9", "--json", "--scale", "150", "--noise", "4", "--speed",
                                  "2", "--shifted", "--record", "--json"},
                                 o, error, &rest))
        << error;
    EXPECT_EQ(rest, (std::vector<std::string>{"--games", "3", "--json", "--speed", "2"}));
    EXPECT_EQ(o.game.seed, 9u);
    EXPECT_EQ(o.game.noise, 4);
    EXPECT_TRUE(o.game.shifted);
    EXPECT_EQ(o.game.deviceScale, 150);
    EXPECT_EQ(o.record, "--json");  // a value is a value, whatever it looks like
    EXPECT_EQ(o.x, 20);             // what was not given stays as the caller had it
    EXPECT_EQ(o.y, 20);
    // Its own options still need their values.
    EXPECT_FALSE(ParseHostOptions({"--games", "3", "--seed"}, o, error, &rest));
    EXPECT_EQ(error, "--seed needs a value");
}

TEST(HostOptions, BadCommandLinesAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},           {"--seed", "x"},        {"--noise", "-1"},      {"--zoom", "10"},
        {"--browser", "opera"}, {"--triangle", "4"},  {"--screen", "lobby"},  {"--pos", "10"},
        {"--page", "10x10"},  {"--frame", "-1"},     {"--frame", "41"},      {"--frobnicate", "1"},
        {"--frobnicate"},     {"--art", "0"},         {"--art", "3"},         {"--art", "two"},
    };
    for (const auto& args : bad) {
        HostOptions o;
        std::string error;
        EXPECT_FALSE(ParseHostOptions(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace zamfor::sim
