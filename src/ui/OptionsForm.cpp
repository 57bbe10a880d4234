/*
 * Turns stored settings into the Options dialog's form, applies the rules that tie its controls
 * together, and turns the form back into values to save. Each rule copies the form it is given and
 * returns the changed copy, so the dialog reads its controls, calls a rule and writes the result
 * back.
 */
#include "ui/OptionsForm.h"

#include <cstdio>

namespace zamfor {
namespace {

// Selecting an index the list does not have leaves it without a selection.
template <size_t N>
int Selectable(int index, const char* const (&)[N]) {
    // For example, a PlayTime of 7 against the seven play-time items gives kNoSelection.
    return index >= 0 && index < int(N) ? index : kNoSelection;
}

}  // namespace

OptionsForm FillControls(Settings& s) {
    OptionsForm f;
    f.AlwaysHint = s.AlwaysHint;
    f.MinimizeToTray = s.MinimizeToTray;
    f.AlwaysOnTop = s.AlwaysOnTop;
    f.AlwaysPlayAgain = s.AlwaysPlayAgain;
    f.PlayTime = Selectable(s.PlayTime, kPlayTimeItems);
    f.PlaySoundOnStart2 = s.PlaySoundOnStart2;
    f.SoundFile = s.SoundFile;
    f.bsuperpops = s.bsuperpops;
    f.alwayspow = s.alwayspow;
    f.numbersolve = Selectable(s.numbersolve, kBalloonItems);
    // A speed of 0 or 11 falls back to the SettingsValues default before the trackbar shows it.
    if (s.PlaySpeed < kFastestSpeed || s.PlaySpeed > kSlowestSpeed) s.PlaySpeed = SettingsValues{}.PlaySpeed;
    f.PlaySpeed = s.PlaySpeed;
    // The sound rule runs first so that its soundEnabled reaches the play-again rule; passing f as
    // before means the time list is only enabled or disabled, never reset to Never Stop.
    f = OnPlayAgainCheck(f, OnSoundCheck(f));
    // Powerups always on disables the balloon list but, unlike OnPowerupsCheck, keeps its stored
    // selection.
    f.balloonsEnabled = !f.alwayspow;
    return f;
}

OptionsForm OnPlayAgainCheck(const OptionsForm& before, const OptionsForm& now) {
    OptionsForm f = now;
    f.playTimeEnabled = f.AlwaysPlayAgain;
    // Without "Always play again" a time limit could never end a game series.
    if (before.AlwaysPlayAgain && !f.AlwaysPlayAgain) f.PlayTime = kNeverStop;
    return f;
}

OptionsForm OnPlayTimeChange(const OptionsForm& now) {
    OptionsForm f = now;
    // Picking a time limit turns play again on; playTimeEnabled is left as it was here.
    f.AlwaysPlayAgain = true;
    return f;
}

OptionsForm OnSoundCheck(const OptionsForm& now) {
    OptionsForm f = now;
    f.soundEnabled = f.PlaySoundOnStart2;
    return f;
}

OptionsForm OnPowerupsCheck(const OptionsForm& now) {
    OptionsForm f = now;
    if (f.alwayspow) {
        f.numbersolve = kAnyNumberOfBalloons;
        f.balloonsEnabled = false;
    } else {
        f.balloonsEnabled = true;
    }
    return f;
}

OptionsForm OnDefaults(const OptionsForm& now) {
    const SettingsValues d;
    OptionsForm f = now;
    f.AlwaysHint = d.AlwaysHint;
    f.MinimizeToTray = d.MinimizeToTray;
    f.AlwaysOnTop = d.AlwaysOnTop;
    f.AlwaysPlayAgain = d.AlwaysPlayAgain;
    f.PlayTime = d.PlayTime;
    f.PlaySoundOnStart2 = d.PlaySoundOnStart2;
    f.SoundFile = d.SoundFile;
    f.PlaySpeed = d.PlaySpeed;
    f.bsuperpops = d.bsuperpops;
    f.numbersolve = d.numbersolve;
    f.alwayspow = d.alwayspow;
    f = OnPlayAgainCheck(f, OnSoundCheck(f));
    f.balloonsEnabled = true;
    return f;
}

std::string SpeedLabel(int position) {
    char text[48];
    // 48 bytes hold the label for any int position, so snprintf never truncates it.
    std::snprintf(text, sizeof text, "Play Speed        %d  ", position);
    return text;
}

SettingsValues ValuesToSave(const OptionsForm& f) {
    SettingsValues v;
    v.PlaySpeed = f.PlaySpeed;
    v.AlwaysHint = f.AlwaysHint;
    v.MinimizeToTray = f.MinimizeToTray;
    v.AlwaysOnTop = f.AlwaysOnTop;
    v.AlwaysPlayAgain = f.AlwaysPlayAgain;
    v.PlayTime = f.PlayTime;
    v.PlaySoundOnStart2 = f.PlaySoundOnStart2;
    v.SoundFile = f.SoundFile;
    v.bsuperpops = f.bsuperpops;
    v.alwayspow = f.alwayspow;
    v.numbersolve = f.numbersolve;
    return v;
}

}  // namespace zamfor
