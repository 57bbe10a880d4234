// zamfor-tool read: runs the real reader over a screenshot, shown as a browser
// window on the simulated desktop, and says what it sees, or why it sees no board.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "ReadShot.h"
#include "ToolLook.h"
#include "board/Snapshot.h"
#include "imaging/ImageFiles.h"
#include "solver/BoardText.h"
#include "BuildPaths.h"

namespace zamfor::tool {
namespace {

int Read(const std::vector<std::string>& args) {
    std::string image, bps = ZAMFOR_DEFAULT_BPS, lookDir;
    bool json = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--bps") {
            if (!TakeTextOption(args, i, bps)) return kExitUsage;
        } else if (args[i] == "--look") {
            if (!TakeTextOption(args, i, lookDir)) return kExitUsage;
        } else if (args[i] == "--json") {
            json = true;
        } else if (!args[i].empty() && args[i][0] == '-') {
            std::fprintf(stderr, "error: unknown option '%s'\n", args[i].c_str());
            return kExitUsage;
        } else if (image.empty()) {
            image = args[i];
        } else {
            std::fprintf(stderr, "error: one picture at a time\n");
            return kExitUsage;
        }
    }
    if (image.empty()) {
        std::fprintf(stderr, "error: name the screenshot to read (PNG or BMP)\n");
        return kExitUsage;
    }
    PixelImage picture;
    if (!ReadImageFile(image, picture)) {
        std::fprintf(stderr, "error: cannot read the picture '%s'\n", image.c_str());
        return kExitUsage;
    }

    const ShotReading reading = ReadShot(picture, LoadToolLook(lookDir), bps);
    const BoardSnapshot& snapshot = reading.snapshot;
    const std::string& why = reading.why;
    const std::vector<std::string>& markers = reading.markers;
    const bool hasBoard = why.empty();
    const std::string board = hasBoard ? FormatBoard(snapshot.balloons) : "";
    if (json) {
        std::printf("{\"screen\": \"%s\", \"anchor\": [%d, %d], \"markers\": [", ScreenName(snapshot.screenState),
                    snapshot.anchor.x, snapshot.anchor.y);
        for (size_t i = 0; i < markers.size(); ++i) std::printf("%s\"%s\"", i ? ", " : "", markers[i].c_str());
        std::printf("], \"board\": ");
        if (hasBoard) {
            std::printf("[");
            for (size_t row = 0; row < size_t(kRows); ++row)
                std::printf("%s\"%s\"", row ? ", " : "", board.substr(row * (kColumns + 1), kColumns).c_str());
            std::printf("]");
        } else {
            std::printf("null");
        }
        std::printf(", \"layout\": \"%s\", \"scale\": %.0f", LayoutName(reading.grid.layout), reading.scale * 100);
        if (!hasBoard) std::printf(", \"why\": \"%s\"", why.c_str());
        std::printf("}\n");
    } else {
        std::printf("screen %s\nanchor %d %d\nmarkers", ScreenName(snapshot.screenState), snapshot.anchor.x,
                    snapshot.anchor.y);
        for (const std::string& m : markers) std::printf(" %s", m.c_str());
        std::printf("\nlayout %s\nscale %.0f\n", LayoutName(reading.grid.layout), reading.scale * 100);
        if (hasBoard) std::printf("%s", board.c_str());
        else std::printf("no board: %s\n", why.c_str());
    }
    return kExitOk;
}

const ToolCommand kRead("read", "read IMAGE [--bps FILE] [--look DIR] [--json]", Read);

}  // namespace
}  // namespace zamfor::tool
