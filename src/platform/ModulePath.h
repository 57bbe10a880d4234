// Files that ship beside the executable (the settings file, the cell layout).
// Paths are UTF-8 here; the Win32 calls get them through platform/Utf16.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Desktop.h"

namespace zamfor {

// modulePath up to and including its last separator, then fileName; empty
// when modulePath has no folder, since a bare name would be looked for in
// whatever folder is current (the profile calls even take it to the Windows
// folder). '\\' separates, and off Windows '/' too (a native build runs from
// a Linux path).
std::string PathBesideModule(std::string_view modulePath, std::string_view fileName);

// fileName inside folder, joined by the platform's separator; empty when
// folder is, so that an unknown folder never turns into the working folder.
std::string PathInFolder(std::string_view folder, std::string_view fileName);

// The executable's folder: modulePath cut before its last backslash (no
// trailing backslash), empty when it has none.
std::string ExecutableDirectory(std::string_view modulePath);

// A file named in the settings (the start-up sound) as a path. A file with a
// drive ("C:\a.wav", "d:a.wav") or a UNC path ("\\server\share\a.wav")
// stands as it is; one that starts with a single separator starts at the
// drive or share of directory; any other is taken inside directory. '/'
// separates as '\' does: the result has backslashes only, and doubled ones
// collapse, except the pair that opens a UNC path. Empty when file is empty
// or when it needs directory and directory cannot give it.
std::string ResolvePath(std::string_view directory, std::string_view file);

// fileName in the running program's folder; empty when the program's own
// path cannot be told, so the caller finds no file rather than a stray one.
std::string FileBesideExecutable(Desktop& desktop, std::string_view fileName);

// The longest path the wide file calls take, in UTF-16 units.
inline constexpr uint32_t kMaxPathUnits = 32768;

// The text that a call like GetModuleFileNameW or GetFullPathNameW puts in a
// buffer, asked again with a larger buffer until it fits. fill(buffer, size)
// returns the units written without the terminator; size or more when the
// text was cut or needs more room (the size it needs, where the call says);
// 0 on failure. Empty on failure or beyond kMaxPathUnits.
template <class Char, class Fill>
std::basic_string<Char> FillGrowing(Fill&& fill, uint32_t size = 260) {
    std::basic_string<Char> text;
    for (;;) {
        text.assign(size, Char());
        const uint32_t n = fill(text.data(), size);
        if (n == 0) return {};
        if (n < size) {
            text.resize(n);
            return text;
        }
        if (size >= kMaxPathUnits) return {};
        size = std::min(kMaxPathUnits, std::max(size * 2, n + 1));
    }
}

#ifdef _WIN32
// The running program's full path in UTF-8, however long; empty when the
// system cannot tell it.
std::string RunningModulePath();
#endif

}  // namespace zamfor
