// zamfor-assets [DIR]: cuts the reference bitmaps and measures bps.txt once,
// from a twice-size render scaled down, into DIR/bitmaps/<id>.bmp and
// DIR/bps.txt (DIR defaults to the source tree's resources folder). The
// results are committed; nothing regenerates them.
//
// zamfor-assets --report [DIR]: how each committed bitmap fits its live
// screen where it was cut: the share of pixels that fail its tolerance
// against the share its search allows, the share that differs at all, and
// the margin between its tolerance and the smallest one that would find it.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Bmp.h"
#include "sim/Assets.h"
#include "sim/Game.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"
#include "BuildPaths.h"

namespace {

using namespace zamfor::sim;

int Write(const std::filesystem::path& dir) {
    for (const Asset& asset : BuildAssets()) {
        const std::filesystem::path path = dir / asset.path;
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(asset.bytes.data()), std::streamsize(asset.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "error: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s\n", path.string().c_str());
    }
    return 0;
}

Canvas LiveScreen(const ReferenceCut& cut, bool hover) {
    SimOptions options;
    options.triangle = cut.triangle < 0 ? 0 : cut.triangle;
    Game game(options);
    game.ShowScreen(cut.screen);
    if (hover) game.MouseMove(Middle(cut.rect));
    return RenderViewport(game, kPageWidth, kPageHeight);
}

int Report(const std::filesystem::path& dir) {
    std::printf("%-5s %-14s %-6s %-9s %-8s %-8s %-8s %-7s %-6s %s\n", "id", "screen", "size", "tol/pct", "failing",
                "hovered", "differ", "largest", "needed", "margin");
    int status = 0;
    for (const ReferenceCut& cut : kReferenceCuts) {
        zamfor::PixelImage image;
        if (!zamfor::ReadBmpFile((dir / ("bitmaps/" + std::to_string(cut.id) + ".bmp")).string(), image)) {
            std::fprintf(stderr, "error: bitmap %d missing\n", cut.id);
            status = 1;
            continue;
        }
        const Canvas reference = ToCanvas(image);
        const zamfor::Point at{cut.rect.left, cut.rect.top};
        const ReferenceFit fit = FitReference(LiveScreen(cut, false), reference, at, cut.tolerance, cut.percentage);
        const ReferenceFit hovered =
            FitReference(LiveScreen(cut, true), reference, at, cut.tolerance, cut.percentage);
        const std::string size = std::to_string(reference.Width()) + "x" + std::to_string(reference.Height());
        const std::string params = std::to_string(cut.tolerance) + "/" + std::to_string(cut.percentage) + "%";
        std::printf("%-5d %-14s %-6s %-9s %6.1f%%  %6.1f%%  %6.1f%%  %-7d %-6d %d\n", cut.id, ScreenName(cut.screen),
                    size.c_str(), params.c_str(), fit.FailingShare(), hovered.FailingShare(), fit.DifferingShare(),
                    fit.largest, fit.needed, cut.tolerance - fit.needed);
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const bool report = argc >= 2 && std::string(argv[1]) == "--report";
    const int rest = argc - (report ? 2 : 1);
    if (rest > 1) {
        std::fprintf(stderr, "usage: zamfor-assets [--report] [DIR]\n");
        return 2;
    }
    const std::filesystem::path dir = rest == 1 ? argv[argc - 1] : ZAMFOR_RESOURCES_DIR;
    return report ? Report(dir) : Write(dir);
}
