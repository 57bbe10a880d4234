#include "ToolLook.h"

#include <cstdio>

#include "look/CellLayoutFile.h"
#include "look/LookFiles.h"

namespace zamfor::tool {

std::shared_ptr<const Look> LoadToolLook(const std::string& dir) {
    if (dir.empty()) return std::make_shared<const Look>();
    LookLoad load = LoadLook(dir);
    for (const std::string& message : load.refused) std::fprintf(stderr, "%s\n", message.c_str());
    if (load.taken.empty() && load.refused.empty())
        std::fprintf(stderr, "note: %s holds no file of a look; the built-in look is used\n", dir.c_str());
    return std::make_shared<const Look>(std::move(load.look));
}

std::vector<Rect> CellRectsToRead(const Look& look, const std::string& cellFile) {
    return !look.cells.empty() ? look.cells : LoadCellLayout(cellFile);
}

}  // namespace zamfor::tool
