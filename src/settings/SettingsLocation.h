// Where "Quellon.ini" lives. Beside the program first, as it always has; but
// a program folder that cannot be written (Program Files for a program run as
// invoker, a read-only or synced folder) would lose every change without a
// word. Then the file goes to the user's application-data folder, and from
// the moment that copy exists it is the one read.
#pragma once

#include <string>
#include <string_view>

#include "settings/Config.h"
#include "settings/Settings.h"

namespace zamfor {

// The folder under the user's application data that holds their copy.
inline constexpr char kUserSettingsFolder[] = "Zamfor";

class SettingsLocation {
public:
    // exePath: the program's full path. appData: the user's application-data
    // folder, empty when it cannot be told (then there is no user's copy).
    // Both in UTF-8.
    SettingsLocation(std::string_view exePath, std::string_view appData);

    const CConfig& Beside() const { return beside_; }
    const CConfig& UserCopy() const { return user_; }
    const std::string& UserFolder() const { return userFolder_; }

    // The user's copy when it exists, else the file beside the program (which
    // may be missing too: then every load gives the defaults).
    const CConfig& ToRead() const;

private:
    CConfig beside_;
    std::string userFolder_;
    CConfig user_;
};

// Whether config's file exists (as a file, not a folder).
bool SettingsFileExists(const CConfig& config);

// LoadSettings from location.ToRead().
void LoadSettings(Settings& settings, const SettingsLocation& location);

// Writes the settings where the next load will read them: into the user's
// copy when it exists, otherwise beside the program and, when that fails,
// into a new user's copy (its folder made first). Returns the file written;
// empty when none could be, and then no half-written new copy is left behind.
std::string SaveSettings(const SettingsValues& values, const SettingsLocation& location);

}  // namespace zamfor
