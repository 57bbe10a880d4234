// zamfor-tool render: draws a screen of the simulated game into a PNG file,
// optionally with the true board beside it.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Command.h"
#include "sim/Board.h"
#include "sim/Game.h"
#include "sim/PageLayout.h"
#include "imaging/ImageFiles.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"

namespace zamfor::tool {
namespace {

int Render(const std::vector<std::string>& args) {
    std::string screenName, out, truth, browserName = "chrome";
    sim::SimOptions options;
    bool window = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long v = 0;
        if (a == "--screen") {
            if (!TakeTextOption(args, i, screenName)) return kExitUsage;
        } else if (a == "--out") {
            if (!TakeTextOption(args, i, out)) return kExitUsage;
        } else if (a == "--truth") {
            if (!TakeTextOption(args, i, truth)) return kExitUsage;
        } else if (a == "--browser") {
            if (!TakeTextOption(args, i, browserName)) return kExitUsage;
        } else if (a == "--seed") {
            if (!TakeIntOption(args, i, v) || v < 0) return kExitUsage;
            options.seed = uint64_t(v);
        } else if (a == "--noise") {
            if (!TakeIntOption(args, i, v) || v < 0 || v > 255) return kExitUsage;
            options.noise = int(v);
        } else if (a == "--zoom") {
            if (!TakeIntOption(args, i, v) || v < 25 || v > 500) {
                std::fprintf(stderr, "error: --zoom takes a percentage from 25 to 500\n");
                return kExitUsage;
            }
            options.zoom = int(v);
        } else if (a == "--triangle") {
            if (!TakeIntOption(args, i, v) || v < 0 || v > 3) {
                std::fprintf(stderr, "error: --triangle takes 0 to 3\n");
                return kExitUsage;
            }
            options.triangle = int(v);
        } else if (a == "--shifted") {
            options.shifted = true;
        } else if (a == "--window") {
            window = true;
        } else {
            std::fprintf(stderr, "error: unknown option '%s'\n", a.c_str());
            return kExitUsage;
        }
    }
    if (screenName == "list") {
        for (sim::Screen s : sim::kAllScreens) std::printf("%s\n", sim::ScreenName(s));
        return kExitOk;
    }
    sim::Screen screen;
    if (!sim::ScreenFromName(screenName, screen)) {
        std::fprintf(stderr, "error: unknown screen '%s' (--screen list shows them)\n", screenName.c_str());
        return kExitUsage;
    }
    sim::Browser browser;
    if (!sim::BrowserFromName(browserName, browser)) {
        std::fprintf(stderr, "error: --browser takes chrome, firefox or ie\n");
        return kExitUsage;
    }
    if (out.empty()) {
        std::fprintf(stderr, "error: --out FILE.png is required\n");
        return kExitUsage;
    }
    sim::Game game(options);
    game.ShowScreen(screen);
    const sim::Canvas picture = window ? sim::RenderBrowserWindow(game, browser, sim::kPageWidth, sim::kPageHeight)
                                       : sim::RenderViewport(game, sim::kPageWidth, sim::kPageHeight);
    if (!WritePngFile(out, sim::ToPixelImage(picture))) {
        std::fprintf(stderr, "error: cannot write '%s'\n", out.c_str());
        return kExitFailure;
    }
    if (!truth.empty()) {
        std::ofstream f(truth, std::ios::binary);
        f << "screen " << sim::ScreenName(screen) << "\n" << sim::FormatBoard(game.CurrentBoard());
        if (!f) {
            std::fprintf(stderr, "error: cannot write '%s'\n", truth.c_str());
            return kExitFailure;
        }
    }
    return kExitOk;
}

const ToolCommand kRender(
    "render",
    "render --screen NAME|list [--seed S] [--noise K] [--shifted] [--zoom Z] [--triangle N] [--window]"
    " [--browser chrome|firefox|ie] [--truth FILE] --out FILE.png",
    Render);

}  // namespace
}  // namespace zamfor::tool
