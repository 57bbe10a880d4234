// PoppitSim's command line.
#include <gtest/gtest.h>

#include "sim/HostOptions.h"

namespace zamfor::sim {
namespace {

TEST(HostOptions, EveryOptionSetsItsVariation) {
    HostOptions o;
    std::string error;
    ASSERT_TRUE(ParseHostOptions({"--seed", "42", "--noise", "6", "--shifted", "--zoom", "125", "--browser", "firefox",
                                  "--triangle", "3", "--screen", "panel", "--interstitials", "100", "--loading",
                                  "250", "--pos", "10,-5", "--page", "900x650", "--record", "out.jsonl"},
                                 o, error))
        << error;
    EXPECT_EQ(o.game.seed, 42u);
    EXPECT_EQ(o.game.noise, 6);
    EXPECT_TRUE(o.game.shifted);
    EXPECT_EQ(o.game.zoom, 125);
    EXPECT_EQ(o.browser, Browser::Firefox);
    EXPECT_EQ(o.game.triangle, 3);
    EXPECT_EQ(o.start, Screen::Panel);
    EXPECT_EQ(o.game.interstitialPercent, 100);
    EXPECT_EQ(o.game.loadingMs, 250u);
    EXPECT_EQ(o.x, 10);
    EXPECT_EQ(o.y, -5);
    EXPECT_EQ(o.pageWidth, 900);
    EXPECT_EQ(o.pageHeight, 650);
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
             {"--scale", "175"}, {"--gamma", "0"}, {"--gamma", "x"}, {"--brightness", "300"}, {"--rise", "-1"}}) {
        HostOptions b;
        EXPECT_FALSE(ParseHostOptions(bad, b, error)) << bad[0] << " " << bad[1];
    }
}

TEST(HostOptions, BadCommandLinesAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},           {"--seed", "x"},        {"--noise", "-1"},      {"--zoom", "10"},
        {"--browser", "opera"}, {"--triangle", "4"},  {"--screen", "lobby"},  {"--pos", "10"},
        {"--page", "10x10"},  {"--frobnicate", "1"},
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
