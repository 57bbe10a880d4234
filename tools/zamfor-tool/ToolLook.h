// --look DIR of the commands that read the game: the look Zamfor.exe would
// use with DIR beside it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "look/Look.h"
#include "platform/Types.h"

namespace zamfor::tool {

// The look in dir (nothing for an empty dir); every file refused is said on
// stderr, as Zamfor.exe says it at start-up.
std::shared_ptr<const Look> LoadToolLook(const std::string& dir);

// The cell rectangles the reader starts with: the look's, else the file's.
std::vector<Rect> CellRectsToRead(const Look& look, const std::string& cellFile);

}  // namespace zamfor::tool
