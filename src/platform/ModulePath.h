// Files that ship beside the executable (the settings file, the cell layout).
#pragma once

#include <string>
#include <string_view>

#include "platform/Desktop.h"

namespace zamfor {

// modulePath up to and including its last separator, then fileName; just
// fileName when modulePath has no folder. '\\' separates, and off Windows '/'
// too (a native build runs from a Linux path).
std::string PathBesideModule(std::string_view modulePath, std::string_view fileName);

// fileName inside folder, joined by the platform's separator; empty when
// folder is, so that an unknown folder never turns into the working folder.
std::string PathInFolder(std::string_view folder, std::string_view fileName);

// The executable's folder: modulePath cut before its last backslash (no
// trailing backslash), empty when it has none.
std::string ExecutableDirectory(std::string_view modulePath);

// A file named in the settings (the start-up sound) as a path: one with a
// drive ("C:...") stands as it is, any other is taken inside directory, whose
// forward slashes become backslashes and whose doubled backslashes collapse.
std::string ResolvePath(std::string_view directory, std::string_view file);

// fileName in the running program's folder; empty when the program's own
// path cannot be told, so the caller finds no file rather than a stray one.
std::string FileBesideExecutable(Desktop& desktop, std::string_view fileName);

}  // namespace zamfor
