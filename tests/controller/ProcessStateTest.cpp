#include "controller/ProcessState.h"

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

TEST(ProcessState, StartsWithTheDefaults) {
    SimDesktop desktop(640, 480);
    const ProcessState state(desktop);
    EXPECT_EQ(ValuesOf(state.settings), SettingsValues{});
    EXPECT_EQ(SettingsValues{}.SoundFile, "Quellon.wav");
    EXPECT_TRUE(state.snapshot.balloons.empty());
    EXPECT_EQ(state.snapshot.screenState, NoScreen);
    EXPECT_EQ(state.imaging.g_matchTolerance, 0);
    EXPECT_FALSE(state.flags.autoPlayOn);
    EXPECT_FALSE(state.flags.playHintMode);
}

TEST(ProcessState, EachOwnerHoldsItsOwnState) {
    SimDesktop desktop(640, 480);
    ProcessState first(desktop);
    first.settings.PlaySpeed = 9;
    first.flags.autoPlayOn = true;
    first.snapshot.SetAnchor(Point{600, 560});
    const ProcessState second(desktop);
    EXPECT_EQ(second.settings.PlaySpeed, SettingsValues{}.PlaySpeed);
    EXPECT_FALSE(second.flags.autoPlayOn);
    EXPECT_EQ(second.snapshot.anchor, (Point{0, 0}));
}

}  // namespace
}  // namespace zamfor
