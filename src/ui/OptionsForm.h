// The Program options dialog as values: what its controls show and which of
// them are enabled. The dialog reads its controls into a form, lets a rule
// below decide the next form and writes that back, so every dependency
// between the controls lives here and is tested without a window.
#pragma once

#include <string>

#include "settings/Settings.h"

namespace zamfor {

// Items of the two lists, in template order; the selected index is the setting.
inline constexpr const char* kPlayTimeItems[] = {"1 hour", "2 hour", "4 hour", "8 hour",
                                                 "16 hour", "24 hour", "Never Stop"};
inline constexpr const char* kBalloonItems[] = {"0", "5 or less", "any number of"};
inline constexpr int kNeverStop = 6;
inline constexpr int kAnyNumberOfBalloons = 2;
inline constexpr int kNoSelection = -1;
inline constexpr int kSlowestSpeed = 10;
inline constexpr int kFastestSpeed = 1;

struct OptionsForm {
    // Check boxes.
    bool AlwaysOnTop = false;
    bool AlwaysHint = false;
    bool MinimizeToTray = false;
    bool AlwaysPlayAgain = false;
    bool PlaySoundOnStart2 = false;
    bool alwayspow = false;
    bool bsuperpops = false;
    // Selected list indexes (kNoSelection when none) and the trackbar.
    int PlayTime = kNoSelection;
    int numbersolve = kNoSelection;
    int PlaySpeed = kFastestSpeed;
    std::string SoundFile;
    // Enabled controls.
    bool playTimeEnabled = true;  // list 1041
    bool soundEnabled = true;     // edit 1040 and the test and browse buttons
    bool balloonsEnabled = true;  // list 1012

    friend bool operator==(const OptionsForm&, const OptionsForm&) = default;
};

// The form the dialog opens with. An out-of-range PlaySpeed in memory is set
// to the default there (the only change the dialog makes before OK).
OptionsForm FillControls(Settings& settings);

// The rules, each given the form as the controls hold it now. The ones that
// compare with the previous state also get the form last written back.
OptionsForm OnPlayAgainCheck(const OptionsForm& before, const OptionsForm& now);
OptionsForm OnPlayTimeChange(const OptionsForm& now);
OptionsForm OnSoundCheck(const OptionsForm& now);
OptionsForm OnPowerupsCheck(const OptionsForm& now);
OptionsForm OnDefaults(const OptionsForm& now);

// Group box 1001's text for a trackbar position.
std::string SpeedLabel(int position);

// What OK writes: the controls as they stand, no rule applied.
SettingsValues ValuesToSave(const OptionsForm& form);

}  // namespace zamfor
