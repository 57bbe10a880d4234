// Files named by a UTF-8 path. On Windows the narrow file calls would read the
// name in the system code page, where a folder named in another script does
// not exist, and stop at MAX_PATH: these go through the wide calls. Elsewhere
// the name is the bytes it always was.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

namespace zamfor {

std::ifstream InputFile(const std::string& path, std::ios::openmode mode = std::ios::in);
std::ofstream OutputFile(const std::string& path, std::ios::openmode mode = std::ios::out);

// Whether path names a file (not a folder).
bool IsFileAt(const std::string& path);

#ifdef _WIN32
// path for the wide file calls. A long one (from the length where
// CreateDirectoryW stops) is made full and given the "\\?\" form, which has
// no length limit; the plain form keeps its MAX_PATH on Windows.
std::wstring WidePath(std::string_view path);
#endif

}  // namespace zamfor
