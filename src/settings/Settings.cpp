#include "settings/Settings.h"

#include "settings/Config.h"

namespace zamfor {
namespace {

// Sections and keys in file order. Eight keys carry a colon, which is part of
// the key; the GAME keys have none.
constexpr const char* kSpeed = "SPEED";
constexpr const char* kGeneral = "GENERAL";
constexpr const char* kAutoPlay = "AUTO-PLAY";
constexpr const char* kSound = "SOUND";
constexpr const char* kGame = "GAME";

}  // namespace

SettingsValues ValuesOf(const Settings& s) {
    SettingsValues v;
    v.PlaySpeed = s.PlaySpeed;
    v.AlwaysHint = s.AlwaysHint;
    v.MinimizeToTray = s.MinimizeToTray;
    v.AlwaysOnTop = s.AlwaysOnTop;
    v.AlwaysPlayAgain = s.AlwaysPlayAgain;
    v.PlayTime = s.PlayTime;
    v.PlaySoundOnStart2 = s.PlaySoundOnStart2;
    v.SoundFile = s.SoundFile;
    v.bsuperpops = s.bsuperpops.load();
    v.alwayspow = s.alwayspow.load();
    v.numbersolve = s.numbersolve.load();
    return v;
}

void StoreValues(Settings& s, const SettingsValues& v) {
    s.PlaySpeed = v.PlaySpeed;
    s.AlwaysHint = v.AlwaysHint;
    s.MinimizeToTray = v.MinimizeToTray;
    s.AlwaysOnTop = v.AlwaysOnTop;
    s.AlwaysPlayAgain = v.AlwaysPlayAgain;
    s.PlayTime = v.PlayTime;
    s.PlaySoundOnStart2 = v.PlaySoundOnStart2;
    s.SoundFile = v.SoundFile;
    s.bsuperpops = v.bsuperpops;
    s.alwayspow = v.alwayspow;
    s.numbersolve = v.numbersolve;
}

void ResetToDefaults(Settings& settings) { StoreValues(settings, SettingsValues{}); }

void LoadSettings(Settings& settings, const CConfig& config) {
    const SettingsValues d;
    SettingsValues v;
    v.PlaySpeed = config.GetInt(kSpeed, "PlaySpeed:", d.PlaySpeed);
    v.AlwaysHint = config.GetInt(kGeneral, "AlwaysHint:", d.AlwaysHint) != 0;
    v.MinimizeToTray = config.GetInt(kGeneral, "MinimizeToTray:", d.MinimizeToTray) != 0;
    v.AlwaysOnTop = config.GetInt(kGeneral, "AlwaysOnTop:", d.AlwaysOnTop) != 0;
    v.AlwaysPlayAgain = config.GetInt(kAutoPlay, "AlwaysPlayAgain:", d.AlwaysPlayAgain) != 0;
    v.PlayTime = config.GetInt(kAutoPlay, "PlayTime:", d.PlayTime);
    v.PlaySoundOnStart2 = config.GetInt(kSound, "PlaySoundOnStart2:", d.PlaySoundOnStart2) != 0;
    v.SoundFile = config.GetString(kSound, "SoundFile:", d.SoundFile.c_str());
    v.bsuperpops = config.GetInt(kGame, "bsuperpops", d.bsuperpops) != 0;
    v.alwayspow = config.GetInt(kGame, "alwayspow", d.alwayspow) != 0;
    v.numbersolve = config.GetInt(kGame, "numbersolve", d.numbersolve);

    if (v.alwayspow)
        v.numbersolve = 2;
    else if (v.numbersolve < 0 || v.numbersolve > 2)
        v.numbersolve = 1;
    if (v.PlaySpeed < 1 || v.PlaySpeed > 10) v.PlaySpeed = 4;
    // A play-time limit needs the next game to start on its own.
    if (v.PlayTime < 6) v.AlwaysPlayAgain = true;

    StoreValues(settings, v);
}

void SaveSettings(const SettingsValues& v, const CConfig& config) {
    config.WriteInt(kSpeed, "PlaySpeed:", v.PlaySpeed);
    config.WriteInt(kGeneral, "AlwaysHint:", v.AlwaysHint);
    config.WriteInt(kGeneral, "MinimizeToTray:", v.MinimizeToTray);
    config.WriteInt(kGeneral, "AlwaysOnTop:", v.AlwaysOnTop);
    config.WriteInt(kAutoPlay, "AlwaysPlayAgain:", v.AlwaysPlayAgain);
    config.WriteInt(kAutoPlay, "PlayTime:", v.PlayTime);
    config.WriteInt(kSound, "PlaySoundOnStart2:", v.PlaySoundOnStart2);
    config.WriteString(kSound, "SoundFile:", v.SoundFile.c_str());
    config.WriteInt(kGame, "bsuperpops", v.bsuperpops);
    config.WriteInt(kGame, "alwayspow", v.alwayspow);
    config.WriteInt(kGame, "numbersolve", v.numbersolve);
}

}  // namespace zamfor
