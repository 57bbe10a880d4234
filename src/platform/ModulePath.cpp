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

std::string FileBesideExecutable(Desktop& desktop, std::string_view fileName) {
    const std::string module = desktop.GetModuleFileNameA();
    if (module.empty()) return {};
    return PathBesideModule(module, fileName);
}

}  // namespace zamfor
