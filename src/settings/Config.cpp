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

CConfig::CConfig(const char* exePath) { SetPath(PathBesideModule(exePath ? exePath : "", kFileName)); }

CConfig CConfig::InFolder(std::string_view folder) {
    CConfig config;
    config.SetPath(PathInFolder(folder, kFileName));
    return config;
}

void CConfig::SetPath(const std::string& path) {
    if (path.empty() || path.size() + 1 > kPathCapacity) return;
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

bool CConfig::WriteInt(const char* section, const char* key, int32_t value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return WriteString(section, key, text);
}

bool CConfig::WriteString(const char* section, const char* key, const char* value) const {
    if (!HasFile()) return false;
#ifdef _WIN32
    return WritePrivateProfileStringA(section, key, value, path_) != FALSE;
#else
    return ProfileWriteString(section, key, value, path_);
#endif
}

}  // namespace zamfor
