/*
 * Each table entry's field type picks a ReadEntry or WriteEntry overload, which becomes a
 * GetInt/GetString or WriteInt/WriteString call. ForEachSetting walks the one table, so loading,
 * saving and copying all cover the same eleven fields. A load goes from the file into a
 * SettingsValues, through ApplyLoadRules, and only then into the live record.
 */
#include "settings/Settings.h"

#include "settings/Config.h"

namespace zamfor {
namespace {

int ReadEntry(const CConfig& config, const char* section, const char* key, int def) {
    return config.GetInt(section, key, def);
}
// A boolean is read as an integer and is true when not 0.
bool ReadEntry(const CConfig& config, const char* section, const char* key, bool def) {
    // The bool default reaches GetInt as 1 or 0; any nonzero entry, such as "2" or "-1", reads as
    // true.
    return config.GetInt(section, key, def) != 0;
}
std::string ReadEntry(const CConfig& config, const char* section, const char* key, const std::string& def) {
    return config.GetString(section, key, def.c_str());
}

bool WriteEntry(const CConfig& config, const char* section, const char* key, int value) {
    return config.WriteInt(section, key, value);
}
bool WriteEntry(const CConfig& config, const char* section, const char* key, bool value) {
    return config.WriteInt(section, key, value ? 1 : 0);
}
bool WriteEntry(const CConfig& config, const char* section, const char* key, const std::string& value) {
    return config.WriteString(section, key, value.c_str());
}

}  // namespace

// The live members have no initialisers of their own; storing a default SettingsValues gives them
// the defaults.
Settings::Settings() { StoreValues(*this, SettingsValues{}); }

SettingsValues ValuesOf(const Settings& s) {
    SettingsValues v;
    ForEachSetting([&](const auto& e) { v.*e.value = s.*e.live; });
    return v;
}

void StoreValues(Settings& s, const SettingsValues& v) {
    ForEachSetting([&](const auto& e) { s.*e.live = v.*e.value; });
}

void LoadSettings(Settings& settings, const CConfig& config) {
    const SettingsValues defaults;
    SettingsValues v;
    ForEachSetting([&](const auto& e) { v.*e.value = ReadEntry(config, e.section, e.key, defaults.*e.value); });
    ApplyLoadRules(v);
    StoreValues(settings, v);
}

void ApplyLoadRules(SettingsValues& v) {
    // alwayspow is tested first, so numbersolve 5 with alwayspow on becomes 2, not 1.
    if (v.alwayspow)
        v.numbersolve = 2;
    else if (v.numbersolve < 0 || v.numbersolve > 2)
        v.numbersolve = 1;
    if (v.PlaySpeed < 1 || v.PlaySpeed > 10) v.PlaySpeed = 4;
    // A play-time limit needs the next game to start on its own.
    if (v.PlayTime < 6) v.AlwaysPlayAgain = true;
}

bool SaveSettings(const SettingsValues& v, const CConfig& config) {
    bool written = true;
    // Once written is false, the && skips every later WriteEntry call.
    ForEachSetting([&](const auto& e) { written = written && WriteEntry(config, e.section, e.key, v.*e.value); });
    return written;
}

uint32_t StepInterval(const Settings& settings) {
    // Worked cases: PlaySpeed 2 with numbersolve 1 gives 903, PlaySpeed 2 with numbersolve 2 gives
    // 602, and PlaySpeed 4 gives 1204.
    return settings.numbersolve > 1 || settings.PlaySpeed >= 3 ? uint32_t(settings.PlaySpeed) * 301 : 903;
}

}  // namespace zamfor
