/*
 * CConfig keeps only a UTF-8 path and sends every read and write to the profile calls. On Windows
 * these are the wide private-profile functions, with section, key and path widened first;
 * elsewhere they are the portable Profile functions, given the bytes as they are. SetPath keeps a
 * path only when it fits, so an object without one returns defaults or false without touching any
 * file.
 */
#include "settings/Config.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ModulePath.h"
#include "platform/Utf16.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "settings/PrivateProfile.h"
#endif

namespace zamfor {
namespace {

constexpr char kFileName[] = "Quellon.ini";

#ifdef _WIN32
// A null pointer stays null: the profile calls give it a meaning.
class Wide {
public:
    explicit Wide(const char* text) : null_(text == nullptr), text_(text ? Widen(text) : std::wstring()) {}
    const wchar_t* get() const { return null_ ? nullptr : text_.c_str(); }

private:
    bool null_;
    std::wstring text_;
};
#endif

}  // namespace

// A null exePath is passed on as an empty string, so PathBesideModule never receives null.
CConfig::CConfig(const char* exePath) { SetPath(PathBesideModule(exePath ? exePath : "", kFileName)); }

CConfig CConfig::InFolder(std::string_view folder) {
    CConfig config;
    config.SetPath(PathInFolder(folder, kFileName));
    return config;
}

void CConfig::SetPath(const std::string& path) {
    // The UTF-16 length is what the Windows calls receive. A path of 259 units plus its terminator
    // fits 260; one of 260 units is refused, and path_ keeps its old value, which is empty for a
    // new object.
    if (path.empty() || Utf8ToUtf16(path).size() + 1 > kPathCapacity) return;
    path_ = path;
}

int32_t CConfig::GetInt(const char* section, const char* key, int32_t def) const {
    if (!HasFile()) return def;
#ifdef _WIN32
    return static_cast<int32_t>(
        GetPrivateProfileIntW(Wide(section).get(), Wide(key).get(), def, Widen(path_).c_str()));
#else
    return static_cast<int32_t>(ProfileGetInt(section, key, def, path_.c_str()));
#endif
}

std::string CConfig::GetString(const char* section, const char* key, const char* def) const {
    if (!HasFile()) return def ? def : "";
#ifdef _WIN32
    std::vector<wchar_t> buffer(kStringCapacity, L'\0');
    const DWORD n = GetPrivateProfileStringW(Wide(section).get(), Wide(key).get(), Wide(def).get(), buffer.data(),
                                             kStringCapacity, Widen(path_).c_str());
    // n counts the units copied without the terminator; the clamp keeps the view inside the buffer
    // even when n reaches its size.
    return Narrow(std::wstring_view(buffer.data(), n < kStringCapacity ? n : kStringCapacity - 1));
#else
    std::vector<char> buffer(kStringCapacity, '\0');
    uint32_t n = ProfileGetString(section, key, def, buffer.data(), kStringCapacity, path_.c_str());
    return std::string(buffer.data(), n < kStringCapacity ? n : kStringCapacity - 1);
#endif
}

bool CConfig::WriteInt(const char* section, const char* key, int32_t value) const {
    // Sixteen bytes hold the longest int32_t, "-2147483648", which is eleven characters plus the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
    return WriteString(section, key, text);
}

bool CConfig::WriteString(const char* section, const char* key, const char* value) const {
    if (!HasFile()) return false;
#ifdef _WIN32
    return WritePrivateProfileStringW(Wide(section).get(), Wide(key).get(), Wide(value).get(),
                                      Widen(path_).c_str()) != FALSE;
#else
    return ProfileWriteString(section, key, value, path_.c_str());
#endif
}

bool SettingsFileCanHold(std::string_view value) {
#ifdef _WIN32
    // With UTF-8 as the code page every character fits, and the system
    // refuses the lost-character flag for it.
    if (value.empty() || ::GetACP() == CP_UTF8) return true;
    const std::wstring wide = Widen(value);
    BOOL lost = FALSE;
    // With no output buffer the call only measures. lost is set when a character has no exact
    // match in the code page, because best-fit replacements are refused.
    const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), int(wide.size()), nullptr, 0,
                                        nullptr, &lost);
    return n > 0 && !lost;
#else
    (void)value;
    return true;
#endif
}

}  // namespace zamfor
