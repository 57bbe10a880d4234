// The eleven user settings, named by their INI keys. The program keeps one
// record (in its ProcessState); every reader looks at the current in-memory
// value at each use.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <tuple>

namespace zamfor {

class CConfig;

// A plain copy of the eleven values, as the options dialog hands them to
// SaveSettings; its initialisers are the defaults. PlayTime and numbersolve
// are list indexes; -1 means nothing is selected and is saved as such.
struct SettingsValues {
    int PlaySpeed = 4;             // 1 (fast) .. 10 (slow)
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;              // index: 1h,2h,4h,8h,16h,24h, 6 = never stop
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Quellon.wav";
    bool bsuperpops = false;
    bool alwayspow = false;
    int numbersolve = 1;           // 0 = "0", 1 = "5 or less", 2 = "any number of"

    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

// The record the program reads at each use; it starts with the defaults.
struct Settings {
    Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    int PlaySpeed;
    bool AlwaysHint;
    bool MinimizeToTray;
    bool AlwaysOnTop;
    bool AlwaysPlayAgain;
    int PlayTime;
    bool PlaySoundOnStart2;
    std::string SoundFile;
    // Read by the background search while the UI thread may reload them.
    std::atomic<bool> bsuperpops;
    std::atomic<bool> alwayspow;
    std::atomic<int> numbersolve;
};

// One setting: its place in the file and its field in both records.
template <class Value, class Live>
struct SettingEntry {
    const char* section;
    const char* key;  // eight keys end with a colon, which belongs to the key
    Value SettingsValues::*value;
    Live Settings::*live;
};

// Spelled out for compilers that do not deduce an aggregate's arguments.
template <class Value, class Live>
SettingEntry(const char*, const char*, Value SettingsValues::*, Live Settings::*) -> SettingEntry<Value, Live>;

// The eleven settings in file order: loading, saving, copying and the
// options dialog all walk this one table.
inline const auto kSettingsTable = std::make_tuple(
    SettingEntry{"SPEED", "PlaySpeed:", &SettingsValues::PlaySpeed, &Settings::PlaySpeed},
    SettingEntry{"GENERAL", "AlwaysHint:", &SettingsValues::AlwaysHint, &Settings::AlwaysHint},
    SettingEntry{"GENERAL", "MinimizeToTray:", &SettingsValues::MinimizeToTray, &Settings::MinimizeToTray},
    SettingEntry{"GENERAL", "AlwaysOnTop:", &SettingsValues::AlwaysOnTop, &Settings::AlwaysOnTop},
    SettingEntry{"AUTO-PLAY", "AlwaysPlayAgain:", &SettingsValues::AlwaysPlayAgain, &Settings::AlwaysPlayAgain},
    SettingEntry{"AUTO-PLAY", "PlayTime:", &SettingsValues::PlayTime, &Settings::PlayTime},
    SettingEntry{"SOUND", "PlaySoundOnStart2:", &SettingsValues::PlaySoundOnStart2, &Settings::PlaySoundOnStart2},
    SettingEntry{"SOUND", "SoundFile:", &SettingsValues::SoundFile, &Settings::SoundFile},
    SettingEntry{"GAME", "bsuperpops", &SettingsValues::bsuperpops, &Settings::bsuperpops},
    SettingEntry{"GAME", "alwayspow", &SettingsValues::alwayspow, &Settings::alwayspow},
    SettingEntry{"GAME", "numbersolve", &SettingsValues::numbersolve, &Settings::numbersolve});

// Calls f(entry) for each setting in file order.
template <class F>
void ForEachSetting(F&& f) {
    std::apply([&](const auto&... entry) { (f(entry), ...); }, kSettingsTable);
}

// The current in-memory values of settings.
SettingsValues ValuesOf(const Settings& settings);

// Overwrites all eleven in-memory values; no rule is applied.
void StoreValues(Settings& settings, const SettingsValues& values);

// The load rules: alwayspow forces numbersolve to 2, else numbersolve outside
// 0..2 becomes 1; PlaySpeed outside 1..10 becomes 4; PlayTime below 6 turns
// AlwaysPlayAgain on.
void ApplyLoadRules(SettingsValues& values);

// Reads all eleven entries of config's file in file order (defaults for what
// is missing) into settings, then applies the load rules. The rules change
// memory only, never the file.
void LoadSettings(Settings& settings, const CConfig& config);

// Writes all eleven entries to config's file in file order, exactly as given
// (booleans as 0/1, indexes as they are, -1 included); applies no rule.
// False as soon as one entry could not be written; the rest are not tried.
bool SaveSettings(const SettingsValues& values, const CConfig& config);

// Milliseconds between two moves of the automatic play: PlaySpeed x 301,
// but never below 903 unless the player asks for any number of balloons.
uint32_t StepInterval(const Settings& settings);

}  // namespace zamfor
