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
    static constexpr size_t kPathCapacity = 260;  // MAX_PATH, terminator included
    static constexpr uint32_t kStringCapacity = 32767;  // read buffer, terminator included

    // exePath is the executable's full path; the file is its directory plus
    // "Quellon.ini" (everything up to the last backslash is kept; off Windows a
    // '/' counts too). When the result does not fit the path buffer the
    // object has no file: reads give their defaults and writes do nothing,
    // rather than touching a file of a truncated name.
    explicit CConfig(const char* exePath);
    // The file "Quellon.ini" in folder; no file when folder is empty or the
    // path does not fit.
    static CConfig InFolder(std::string_view folder);

    // The file's path, empty when it did not fit.
    const char* Path() const { return path_; }
    bool HasFile() const { return path_[0] != '\0'; }

    // The entry as an integer; def when the file or entry is missing.
    int32_t GetInt(const char* section, const char* key, int32_t def) const;
    // The entry, at most kStringCapacity - 1 characters; def when missing.
    std::string GetString(const char* section, const char* key, const char* def) const;
    // Writes value in decimal ("%d"). False when it could not be written.
    bool WriteInt(const char* section, const char* key, int32_t value) const;
    // Writes value unchanged; creates the file and the section when needed.
    // False when it could not be written (a folder that may not be written,
    // a file held open by another program, no file at all).
    bool WriteString(const char* section, const char* key, const char* value) const;

private:
    CConfig() = default;
    void SetPath(const std::string& path);

    char path_[kPathCapacity] = {};
};

}  // namespace zamfor
