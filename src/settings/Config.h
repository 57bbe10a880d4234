// CConfig: the way to one "Quellon.ini", beside the executable or in a folder
// of the user's (settings/SettingsLocation.h chooses). It holds only the
// file's path; every call goes to the file. On Windows the calls are the
// system's private-profile functions; elsewhere their portable stand-ins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zamfor {

class CConfig {
public:
    // MAX_PATH in UTF-16 units, terminator included: the system's profile
    // calls take no longer path.
    static constexpr size_t kPathCapacity = 260;
    static constexpr uint32_t kStringCapacity = 32767;  // read buffer, terminator included

    // exePath is the executable's full path in UTF-8; the file is its
    // directory plus "Quellon.ini" (everything up to the last backslash is
    // kept; off Windows a '/' counts too). Without a directory, or when the
    // result does not fit kPathCapacity, the object has no file: reads give
    // their defaults and writes do nothing, rather than touching a file of a
    // truncated name or one in the current or the Windows folder.
    explicit CConfig(const char* exePath);
    // The file "Quellon.ini" in folder; no file when folder is empty or the
    // path does not fit.
    static CConfig InFolder(std::string_view folder);

    // The file's path in UTF-8, empty when there is none.
    const char* Path() const { return path_.c_str(); }
    bool HasFile() const { return !path_.empty(); }

    // The entry as an integer; def when the file or entry is missing.
    int32_t GetInt(const char* section, const char* key, int32_t def) const;
    // The entry in UTF-8, at most kStringCapacity - 1 UTF-16 units on
    // Windows; def when missing. The file itself stays in the system's code
    // page, as the profile calls read and write it.
    std::string GetString(const char* section, const char* key, const char* def) const;
    // Writes value in decimal ("%d"). False when it could not be written.
    bool WriteInt(const char* section, const char* key, int32_t value) const;
    // Writes value (UTF-8) unchanged; creates the file and the section when
    // needed. On Windows a character the file's code page lacks is written
    // as the system chooses (see SettingsFileCanHold).
    // False when it could not be written (a folder that may not be written,
    // a file held open by another program, no file at all).
    bool WriteString(const char* section, const char* key, const char* value) const;

private:
    CConfig() = default;
    void SetPath(const std::string& path);

    std::string path_;
};

// Whether value can be written to a settings file and read back unchanged.
// The file is in the system's code page, which the profile calls keep: a
// character outside it would come back as another ("?", or a look-alike).
// Always true off Windows, where the file takes the bytes as they are.
bool SettingsFileCanHold(std::string_view value);

}  // namespace zamfor
