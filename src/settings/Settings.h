// The eleven user settings, named by their INI keys. The program keeps one
// record (in its ProcessState); every reader looks at the current in-memory
// value at each use.
#pragma once

#include <atomic>
#include <string>

namespace zamfor {

class CConfig;

struct Settings {
    int PlaySpeed = 4;             // 1 (fast) .. 10 (slow)
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;              // index: 1h,2h,4h,8h,16h,24h, 6 = never stop
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Quellon.wav";
    // Read by the background search while the UI thread may reload them.
    std::atomic<bool> bsuperpops{false};
    std::atomic<bool> alwayspow{false};
    std::atomic<int> numbersolve{1};  // 0 = "0", 1 = "5 or less", 2 = "any number of"
};

// A plain copy of the eleven values, as the options dialog hands them to
// SaveSettings. Defaults are those of Settings. PlayTime and numbersolve are
// list indexes; -1 means nothing is selected and is saved as such.
struct SettingsValues {
    int PlaySpeed = 4;
    bool AlwaysHint = true;
    bool MinimizeToTray = false;
    bool AlwaysOnTop = true;
    bool AlwaysPlayAgain = true;
    int PlayTime = 6;
    bool PlaySoundOnStart2 = false;
    std::string SoundFile = "Quellon.wav";
    bool bsuperpops = false;
    bool alwayspow = false;
    int numbersolve = 1;

    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

// The current in-memory values of settings.
SettingsValues ValuesOf(const Settings& settings);

// Overwrites all eleven in-memory values; no rule is applied.
void StoreValues(Settings& settings, const SettingsValues& values);

// Puts the defaults back.
void ResetToDefaults(Settings& settings);

// Reads all eleven entries of config's file in file order (defaults for what
// is missing) into settings, then applies the load rules: alwayspow forces
// numbersolve to 2, else numbersolve outside 0..2 becomes 1; PlaySpeed outside
// 1..10 becomes 4; PlayTime below 6 turns AlwaysPlayAgain on. The rules change
// memory only, never the file.
void LoadSettings(Settings& settings, const CConfig& config);

// Writes all eleven entries to config's file in file order, exactly as given
// (booleans as 0/1, indexes as they are, -1 included); applies no rule.
void SaveSettings(const SettingsValues& values, const CConfig& config);

}  // namespace zamfor
