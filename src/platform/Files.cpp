#include "platform/Files.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/ModulePath.h"
#include "platform/Utf16.h"
#else
#include <filesystem>
#endif

namespace zamfor {

#ifdef _WIN32

std::wstring WidePath(std::string_view path) {
    std::wstring wide = Widen(path);
    constexpr size_t kPlainLimit = MAX_PATH - 12;  // CreateDirectoryW's: room is kept for an 8.3 name inside
    if (wide.size() < kPlainLimit || wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    // The long form is taken as it is: no '/', "." or ".." is resolved there.
    const std::wstring full = FillGrowing<wchar_t>(
        [&](wchar_t* buffer, uint32_t size) { return ::GetFullPathNameW(wide.c_str(), size, buffer, nullptr); });
    if (full.empty() || full.rfind(L"\\\\.\\", 0) == 0) return wide;
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::ifstream InputFile(const std::string& path, std::ios::openmode mode) {
    return std::ifstream(WidePath(path).c_str(), mode);
}

std::ofstream OutputFile(const std::string& path, std::ios::openmode mode) {
    return std::ofstream(WidePath(path).c_str(), mode);
}

bool IsFileAt(const std::string& path) {
    if (path.empty()) return false;
    const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

#else

std::ifstream InputFile(const std::string& path, std::ios::openmode mode) { return std::ifstream(path, mode); }

std::ofstream OutputFile(const std::string& path, std::ios::openmode mode) { return std::ofstream(path, mode); }

bool IsFileAt(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

#endif

}  // namespace zamfor
