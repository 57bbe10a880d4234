// zamfor-tool look: takes the game's look from screenshots into a look folder
// (capture), and tells how well a look finds the game in screenshots (check).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "ReadShot.h"
#include "ToolLook.h"
#include "imaging/BitmapSearch.h"
#include "imaging/ImageFiles.h"
#include "look/LookFiles.h"
#include "lookcapture/LookCapture.h"
#include "screen/Anchors.h"
#include "solver/BoardText.h"
#include "BuildPaths.h"

namespace zamfor::tool {
namespace {

// "ID=X,Y"; false when it is not that.
bool ParseMark(const std::string& text, LookMark& out) {
    int id = 0, x = 0, y = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d=%d,%d%c", &id, &x, &y, &tail) != 3 || id <= 0 || id > 65535) return false;
    out = LookMark{uint16_t(id), Point{x, y}};
    return true;
}

bool LoadShot(const std::string& path, std::vector<LookShot>& shots) {
    LookShot shot;
    shot.name = path;
    if (!ReadImageFile(path, shot.picture)) {
        std::fprintf(stderr, "error: cannot read the picture '%s'\n", path.c_str());
        return false;
    }
    shots.push_back(std::move(shot));
    return true;
}

int LookCaptureCommand(const std::vector<std::string>& args) {
    std::vector<LookShot> shots;
    std::string out;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out") {
            if (!TakeTextOption(args, i, out)) return kExitUsage;
        } else if (args[i] == "--mark") {
            LookMark mark;
            std::string text;
            if (!TakeTextOption(args, i, text)) return kExitUsage;
            if (!ParseMark(text, mark) || !FindLookPicture(mark.id)) {
                std::fprintf(stderr, "error: --mark takes ID=X,Y: a picture of the game and its middle\n");
                return kExitUsage;
            }
            if (shots.empty()) {
                std::fprintf(stderr, "error: a mark belongs to the screenshot named before it\n");
                return kExitUsage;
            }
            shots.back().marks.push_back(mark);
        } else if (!args[i].empty() && args[i][0] == '-') {
            std::fprintf(stderr, "error: unknown option '%s'\n", args[i].c_str());
            return kExitUsage;
        } else if (!LoadShot(args[i], shots)) {
            return kExitUsage;
        }
    }
    if (shots.empty() || out.empty()) {
        std::fprintf(stderr, "error: name the screenshots and the look folder (--out DIR)\n");
        return kExitUsage;
    }
    const LookCaptureReport report = CaptureLook(shots);
    if (report.scale > 0) std::printf("scale %.0f\n", report.scale * 100);
    for (const std::string& t : report.taken) std::printf("taken %s\n", t.c_str());
    for (const std::string& r : report.refused) std::printf("not trusted %s\n", r.c_str());
    for (const std::string& m : report.missing) std::printf("missing %s\n", m.c_str());
    if (report.look.Empty()) {
        std::fprintf(stderr, "error: nothing of the game's look was found; %s is left as it was\n", out.c_str());
        return kExitFailure;
    }
    std::string error;
    if (!SaveLook(report.look, out, error)) {
        std::fprintf(stderr, "error: %s\n", error.c_str());
        return kExitFailure;
    }
    std::printf("written %s\n", out.c_str());
    return kExitOk;
}

// The screen a picture belongs to; any for the site's home icon.
ScreenState ScreenOfPicture(uint16_t id) {
    switch (id) {
        case 239: case 240: return PanelScreen;
        case 236: case 237: case 238: return PlayAgainScreen;
        case 988: return ScreenState(0);
        case 987: case 986: case 234: case 235: case 989: case 990: return UnknownScreen;
        default: return BoardScreen;
    }
}

int LookCheckCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        std::fprintf(stderr, "error: name the look folder and the screenshots to check it on\n");
        return kExitUsage;
    }
    const std::shared_ptr<const Look> look = LoadToolLook(args[0]);
    int conflicts = 0;
    for (size_t i = 1; i < args.size(); ++i) {
        PixelImage shot;
        if (!ReadImageFile(args[i], shot)) {
            std::fprintf(stderr, "error: cannot read the picture '%s'\n", args[i].c_str());
            return kExitUsage;
        }
        const ShotReading reading = ReadShot(shot, look, ZAMFOR_DEFAULT_BPS);
        const ScreenState screen = reading.located ? reading.snapshot.screenState : ScreenState(0);
        std::printf("%s: screen %s, scale %.0f\n", args[i].c_str(), ScreenName(screen), reading.scale * 100);
        const PixelImage page = PageOfShot(shot, reading.scale);
        for (const auto& [id, picture] : look->pictures) {
            const AnchorImage search = SearchOf(id);
            Point at;
            if (!FindBitmapLoose(page, picture, at, search.percentage, search.tolerance)) continue;
            // The tightest tolerance that still finds it.
            int32_t lo = 0, hi = search.tolerance;
            while (lo < hi) {
                const int32_t mid = (lo + hi) / 2;
                Point p;
                if (FindBitmapLoose(page, picture, p, search.percentage, mid)) hi = mid;
                else lo = mid + 1;
            }
            const ScreenState belongs = ScreenOfPicture(id);
            const bool conflict = belongs != ScreenState(0) && belongs != screen &&
                                  !(belongs == UnknownScreen && screen == IconOnlyScreen);
            conflicts += conflict;
            std::printf("  %s (%d) found at %d,%d, margin %d%s\n", FindLookPicture(id)->shows, id, at.x, at.y,
                        search.tolerance - lo, conflict ? " CONFLICT: it belongs to another screen" : "");
        }
        if (screen == BoardScreen) {
            std::printf("  layout %s, %s\n", LayoutName(reading.grid.layout),
                        reading.why.empty() ? "cells read:" : reading.why.c_str());
            if (reading.why.empty()) std::printf("%s", FormatBoard(reading.snapshot.balloons).c_str());
        }
    }
    return conflicts ? kExitFailure : kExitOk;
}

int Look(const std::vector<std::string>& args) {
    if (!args.empty() && args[0] == "capture") return LookCaptureCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "check") return LookCheckCommand({args.begin() + 1, args.end()});
    std::fprintf(stderr, "error: look capture or look check\n");
    return kExitUsage;
}

const ToolCommand kLook("look",
                        "look capture IMAGE... [--mark ID=X,Y ...] --out DIR   (a mark: a picture's middle in the\n"
                        "                   screenshot named before it)\n"
                        "       look check DIR IMAGE...",
                        Look);

}  // namespace
}  // namespace zamfor::tool
