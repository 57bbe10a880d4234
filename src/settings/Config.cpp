#include "settings/Config.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/ModulePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "settings/PrivateProfile.h"
#endif

namespace zamfor {
namespace {

constexpr char kFileName[] = "Quellon.ini";

}  // namespace

CConfig::CConfig(const char* exePath) {
    const std::string path = PathBesideModule(exePath ? exePath : "", kFileName);
    if (path.size() + 1 > kPathCapacity) return;
    std::memcpy(path_, path.c_str(), path.size() + 1);
}

int32_t CConfig::GetInt(const char* section, const char* key, int32_t def) const {
    if (!HasFile()) return def;
#ifdef _WIN32
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, def, path_));
#else
    return static_cast<int32_t>(ProfileGetInt(section, key, def, path_));
#endif
}

std::string CConfig::GetString(const char* section, const char* key, const char* def) const {
    if (!HasFile()) return def ? def : "";
    std::vector<char> buffer(kStringCapacity, '\0');
#ifdef _WIN32
    DWORD n = GetPrivateProfileStringA(section, key, def, buffer.data(), kStringCapacity, path_);
#else
    uint32_t n = ProfileGetString(section, key, def, buffer.data(), kStringCapacity, path_);
#endif
    return std::string(buffer.data(), n < kStringCapacity ? n : kStringCapacity - 1);
}

void CConfig::WriteInt(const char* section, const char* key, int32_t value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    WriteString(section, key, text);
}

void CConfig::WriteString(const char* section, const char* key, const char* value) const {
    // A failed write goes unnoticed, as a lost settings save would anyway.
    if (!HasFile()) return;
#ifdef _WIN32
    WritePrivateProfileStringA(section, key, value, path_);
#else
    ProfileWriteString(section, key, value, path_);
#endif
}

}  // namespace zamfor
