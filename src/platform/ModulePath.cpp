#include "platform/ModulePath.h"

namespace zamfor {
namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\';
#else
    return c == '\\' || c == '/';
#endif
}

}  // namespace

std::string PathBesideModule(std::string_view modulePath, std::string_view fileName) {
    size_t folder = 0;  // characters kept, up to and including the last separator
    for (size_t i = 0; i < modulePath.size(); ++i)
        if (IsSeparator(modulePath[i])) folder = i + 1;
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
    // A drive letter is any character followed by a colon, as the C runtime's
    // path splitter has it.
    if (file.size() >= 2 && file[1] == ':') return std::string(file);
    std::string folder(directory);
    for (char& c : folder)
        if (c == '/') c = '\\';
    folder += '\\';
    for (size_t at; (at = folder.find("\\\\")) != std::string::npos;) folder.erase(at, 1);
    return folder + std::string(file);
}

std::string FileBesideExecutable(Desktop& desktop, std::string_view fileName) {
    const std::string module = desktop.GetModuleFileNameA();
    if (module.empty()) return {};
    return PathBesideModule(module, fileName);
}

}  // namespace zamfor
