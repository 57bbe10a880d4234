#include "settings/SettingsLocation.h"

#include "platform/Files.h"
#include "platform/ModulePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

namespace zamfor {
namespace {

// The folder itself, not its parents: the application-data folder is the
// system's to make.
bool MakeFolder(const std::string& folder) {
    if (folder.empty()) return false;
#ifdef _WIN32
    const std::wstring wide = WidePath(folder);
    if (!::CreateDirectoryW(wide.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) return false;
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
#else
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    return std::filesystem::is_directory(folder, ec);
#endif
}

void RemoveFile(const CConfig& config) {
#ifdef _WIN32
    ::DeleteFileW(WidePath(config.Path()).c_str());
#else
    std::error_code ignored;
    std::filesystem::remove(config.Path(), ignored);
#endif
}

}  // namespace

SettingsLocation::SettingsLocation(std::string_view exePath, std::string_view appData)
    : beside_(std::string(exePath).c_str()),
      userFolder_(PathInFolder(appData, kUserSettingsFolder)),
      user_(CConfig::InFolder(userFolder_)) {}

const CConfig& SettingsLocation::ToRead() const { return SettingsFileExists(user_) ? user_ : beside_; }

bool SettingsFileExists(const CConfig& config) { return config.HasFile() && IsFileAt(config.Path()); }

void LoadSettings(Settings& settings, const SettingsLocation& location) { LoadSettings(settings, location.ToRead()); }

std::string SaveSettings(const SettingsValues& values, const SettingsLocation& location) {
    const CConfig& user = location.UserCopy();
    // Once the user's copy exists the loads read it: a save anywhere else
    // would be undone by the next load.
    if (SettingsFileExists(user)) return SaveSettings(values, user) ? user.Path() : std::string();
    if (SaveSettings(values, location.Beside())) return location.Beside().Path();
    if (!user.HasFile() || !MakeFolder(location.UserFolder())) return {};
    if (SaveSettings(values, user)) return user.Path();
    // A copy cut short would hide the whole file beside the program.
    RemoveFile(user);
    return {};
}

}  // namespace zamfor
