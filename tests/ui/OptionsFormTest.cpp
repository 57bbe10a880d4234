/*
 * Checks the options dialog's logic without a window. FillControls turns Settings into an
 * OptionsForm of control values and enable flags, each On handler computes the form after a click,
 * and ValuesToSave reads the values back out. FillControls also repairs an out-of-range speed in
 * the Settings it is given, but ValuesToSave applies no such rule. OnPlayAgainCheck needs the form
 * from before the click as well as the one after it.
 */
#include <gtest/gtest.h>

#include "ui/OptionsForm.h"

namespace zamfor {
namespace {

TEST(OptionsForm, OpensWithTheSettingsInMemory) {
    Settings s;
    s.PlaySpeed = 7;
    s.AlwaysHint = false;
    s.MinimizeToTray = true;
    s.AlwaysOnTop = false;
    s.AlwaysPlayAgain = true;
    s.PlayTime = 2;
    s.PlaySoundOnStart2 = true;
    s.SoundFile = "C:\\sounds\\pop.wav";
    s.bsuperpops = true;
    s.alwayspow = false;
    s.numbersolve = 0;

    // Every value survives the trip to the controls and back, and each list or sound control is
    // enabled because its check box allows it.
    const OptionsForm f = FillControls(s);
    EXPECT_EQ(ValuesToSave(f), ValuesOf(s));
    EXPECT_TRUE(f.playTimeEnabled);
    EXPECT_TRUE(f.soundEnabled);
    EXPECT_TRUE(f.balloonsEnabled);
    // Speed 7 is in range, so the label shows it unchanged.
    EXPECT_EQ(SpeedLabel(f.PlaySpeed), "Play Speed        7  ");
}

TEST(OptionsForm, WhatTheSettingsLeaveOfTheControlsWhenOpening) {
    struct Case {
        const char* what;
        void (*set)(Settings&);
        void (*expect)(const OptionsForm&, const Settings&);
    };
    // Each case changes one setting and checks what FillControls makes of it. An unchecked box
    // disables its controls, and a list index outside the list shows no selection. A speed of 0 or
    // 11 becomes 4, both in the form and in the Settings passed in, while 10 is kept.
    const Case cases[] = {
        {"play again off: no play-time list",
         [](Settings& s) { s.AlwaysPlayAgain = false; },
         [](const OptionsForm& f, const Settings&) { EXPECT_FALSE(f.playTimeEnabled); }},
        {"no start-up sound: no sound controls",
         [](Settings& s) { s.PlaySoundOnStart2 = false; },
         [](const OptionsForm& f, const Settings&) { EXPECT_FALSE(f.soundEnabled); }},
        {"always powerups: no balloons list",
         [](Settings& s) { s.alwayspow = true; s.numbersolve = 2; },
         [](const OptionsForm& f, const Settings&) { EXPECT_FALSE(f.balloonsEnabled); EXPECT_EQ(f.numbersolve, 2); }},
        {"a play time beyond the list selects nothing",
         [](Settings& s) { s.PlayTime = 7; },
         [](const OptionsForm& f, const Settings&) { EXPECT_EQ(f.PlayTime, kNoSelection); }},
        {"a negative play time selects nothing",
         [](Settings& s) { s.PlayTime = -3; },
         [](const OptionsForm& f, const Settings&) { EXPECT_EQ(f.PlayTime, kNoSelection); }},
        {"a balloon count beyond the list selects nothing",
         [](Settings& s) { s.numbersolve = 3; },
         [](const OptionsForm& f, const Settings&) { EXPECT_EQ(f.numbersolve, kNoSelection); }},
        {"a speed of 0 becomes 4, in memory too",
         [](Settings& s) { s.PlaySpeed = 0; },
         [](const OptionsForm& f, const Settings& s) { EXPECT_EQ(f.PlaySpeed, 4); EXPECT_EQ(s.PlaySpeed, 4); }},
        {"a speed of 11 becomes 4",
         [](Settings& s) { s.PlaySpeed = 11; },
         [](const OptionsForm& f, const Settings& s) { EXPECT_EQ(f.PlaySpeed, 4); EXPECT_EQ(s.PlaySpeed, 4); }},
        {"a speed of 10 stays",
         [](Settings& s) { s.PlaySpeed = 10; },
         [](const OptionsForm& f, const Settings& s) { EXPECT_EQ(f.PlaySpeed, 10); EXPECT_EQ(s.PlaySpeed, 10); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s;
        // Starting with the start-up sound on lets the second case show what turning it off does.
        s.PlaySoundOnStart2 = true;
        c.set(s);
        const OptionsForm f = FillControls(s);
        c.expect(f, s);
    }
}

TEST(OptionsForm, UncheckingPlayAgainSelectsNeverStopAndDisablesTheList) {
    Settings s;
    s.PlayTime = 3;
    const OptionsForm opened = FillControls(s);

    OptionsForm clicked = opened;
    clicked.AlwaysPlayAgain = false;
    // Going from checked to unchecked forces the play time to never stop and greys out its list.
    const OptionsForm off = OnPlayAgainCheck(opened, clicked);
    EXPECT_EQ(off.PlayTime, kNeverStop);
    EXPECT_FALSE(off.playTimeEnabled);

    clicked = off;
    clicked.AlwaysPlayAgain = true;
    // Checking the box again keeps never stop selected but enables the list.
    const OptionsForm on = OnPlayAgainCheck(off, clicked);
    EXPECT_EQ(on.PlayTime, kNeverStop);
    EXPECT_TRUE(on.playTimeEnabled);
}

TEST(OptionsForm, PlayAgainKeepsThePlayTimeWhenItWasNotCheckedBefore) {
    OptionsForm before;
    before.AlwaysPlayAgain = false;
    before.PlayTime = 1;
    OptionsForm now = before;
    now.AlwaysPlayAgain = false;
    // Without a change from checked to unchecked, the chosen play time stays as it was.
    EXPECT_EQ(OnPlayAgainCheck(before, now).PlayTime, 1);
}

TEST(OptionsForm, ChoosingAPlayTimeChecksPlayAgain) {
    OptionsForm now;
    now.AlwaysPlayAgain = false;
    now.PlayTime = 0;
    // Picking a play time turns play again on and keeps the index that was picked.
    const OptionsForm f = OnPlayTimeChange(now);
    EXPECT_TRUE(f.AlwaysPlayAgain);
    EXPECT_EQ(f.PlayTime, 0);
}

TEST(OptionsForm, TheSoundControlsFollowTheSoundCheckBox) {
    for (bool checked : {false, true}) {
        OptionsForm now;
        now.PlaySoundOnStart2 = checked;
        // The enable flag starts opposite to the box, so the check only passes if the handler sets
        // it.
        now.soundEnabled = !checked;
        EXPECT_EQ(OnSoundCheck(now).soundEnabled, checked);
    }
}

TEST(OptionsForm, AlwaysPowerupsSelectsAnyNumberAndGreysTheListUntilUnchecked) {
    OptionsForm now;
    now.numbersolve = 0;
    now.alwayspow = true;
    // Forcing powerups selects any number of balloons and greys out the balloons list.
    const OptionsForm on = OnPowerupsCheck(now);
    EXPECT_EQ(on.numbersolve, kAnyNumberOfBalloons);
    EXPECT_FALSE(on.balloonsEnabled);

    OptionsForm unchecked = on;
    unchecked.alwayspow = false;
    // Unchecking enables the list again but leaves any number selected.
    const OptionsForm off = OnPowerupsCheck(unchecked);
    EXPECT_EQ(off.numbersolve, kAnyNumberOfBalloons);
    EXPECT_TRUE(off.balloonsEnabled);
}

TEST(OptionsForm, DefaultsGiveTheDefaultSettingsAndEnableWhatTheyNeed) {
    Settings s;
    s.PlaySpeed = 9;
    s.AlwaysHint = false;
    s.MinimizeToTray = true;
    s.AlwaysOnTop = false;
    s.AlwaysPlayAgain = false;
    s.PlayTime = 6;
    s.PlaySoundOnStart2 = true;
    s.SoundFile = "other.wav";
    s.bsuperpops = true;
    s.alwayspow = true;
    s.numbersolve = 2;
    // Defaults discards every value the form was opened with, so the saved values equal a default
    // SettingsValues.
    const OptionsForm f = OnDefaults(FillControls(s));
    EXPECT_EQ(ValuesToSave(f), SettingsValues{});
    EXPECT_TRUE(f.playTimeEnabled);
    EXPECT_FALSE(f.soundEnabled);
    EXPECT_TRUE(f.balloonsEnabled);
}

TEST(OptionsForm, SavesWhatTheControlsShowWithoutTheLoadRules) {
    OptionsForm f;
    f.PlaySpeed = 10;
    f.PlayTime = kNoSelection;
    f.numbersolve = kNoSelection;
    f.AlwaysPlayAgain = false;
    f.alwayspow = true;
    // No selection is saved as -1, and play again off is saved without forcing a play time,
    // because saving applies neither the loading rules nor the handlers' rules.
    const SettingsValues v = ValuesToSave(f);
    EXPECT_EQ(v.PlayTime, -1);
    EXPECT_EQ(v.numbersolve, -1);
    EXPECT_FALSE(v.AlwaysPlayAgain);
    EXPECT_EQ(v.PlaySpeed, 10);
}

TEST(OptionsForm, TheSpeedLabelHasEightBlanksBeforeAndTwoAfterTheNumber) {
    // The label is "Play Speed", eight blanks, the number and then two blanks, whatever the number
    // of digits.
    EXPECT_EQ(SpeedLabel(1), "Play Speed        1  ");
    EXPECT_EQ(SpeedLabel(10), "Play Speed        10  ");
}

}  // namespace
}  // namespace zamfor
