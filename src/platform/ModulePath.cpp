#include "platform/ModulePath.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/Utf16.h"
#endif

namespace zamfor {
namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\';
#else
    return c == '\\' || c == '/';
#endif
}

// Settings name files the Windows way, whatever the build.
bool IsWindowsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

bool IsUnc(std::string_view path) {
    return path.size() >= 2 && IsWindowsSeparator(path[0]) && IsWindowsSeparator(path[1]);
}

// Backslashes only, each run of them one, except the pair opening a UNC
// path: collapsing that would make "\\server\share" the folder "\server\share"
// of the current drive.
std::string Normalised(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (size_t i = 0; i < path.size(); ++i) {
        const char c = IsWindowsSeparator(path[i]) ? '\\' : path[i];
        if (c == '\\' && !out.empty() && out.back() == '\\' && !(i == 1 && out.size() == 1)) continue;
        out += c;
    }
    return out;
}

// The part of a normalised absolute path that names its drive ("C:") or its
// share ("\\server\share"); 0 when there is none.
size_t RootLength(std::string_view path) {
    if (HasDrive(path)) return 2;
    if (!IsUnc(path)) return 0;
    size_t at = 2;
    for (int part = 0; part < 2 && at != std::string_view::npos; ++part) {
        at = path.find('\\', at + (part ? 1 : 0));
    }
    return at == std::string_view::npos ? path.size() : at;
}

}  // namespace

std::string PathBesideModule(std::string_view modulePath, std::string_view fileName) {
    size_t folder = 0;  // characters kept, up to and including the last separator
    for (size_t i = 0; i < modulePath.size(); ++i)
        if (IsSeparator(modulePath[i])) folder = i + 1;
    if (folder == 0) return {};
    std::string path(modulePath.substr(0, folder));
    path += fileName;
    return path;
}

std::string PathInFolder(std::string_view folder, std::string_view fileName) {
    if (folder.empty()) return {};
    std::string path(folder);
#ifdef _WIN32
    if (!IsSeparator(path.back())) path += '\\';
#else
    if (!IsSeparator(path.back())) path += '/';
#endif
    path += fileName;
    return path;
}

std::string ExecutableDirectory(std::string_view modulePath) {
    const size_t last = modulePath.rfind('\\');
    return last == std::string_view::npos ? std::string() : std::string(modulePath.substr(0, last));
}

std::string ResolvePath(std::string_view directory, std::string_view file) {
    if (file.empty()) return {};
    // A drive letter is any character followed by a colon, as the C runtime's
    // path splitter has it.
    if (HasDrive(file) || IsUnc(file)) return std::string(file);
    const std::string folder = Normalised(directory);
    if (folder.empty()) return {};
    if (IsWindowsSeparator(file[0])) {
        const size_t root = RootLength(folder);
        if (root == 0) return {};
        return Normalised(folder.substr(0, root) + std::string(file));
    }
    return Normalised(folder + '\\' + std::string(file));
}

std::string FileBesideExecutable(Desktop& desktop, std::string_view fileName) {
    const std::string module = desktop.GetModuleFileNameW();
    if (module.empty()) return {};
    return PathBesideModule(module, fileName);
}

#ifdef _WIN32
std::string RunningModulePath() {
    const std::wstring path =
        FillGrowing<wchar_t>([](wchar_t* buffer, uint32_t size) { return ::GetModuleFileNameW(nullptr, buffer, size); });
    return Narrow(path);
}
#endif

}  // namespace zamfor
