// zamfor-tool render: draws a screen of the simulated game into a PNG file,
// optionally with the true board beside it.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "imaging/ImageFiles.h"
#include "sim/Board.h"
#include "sim/Game.h"
#include "sim/PageLayout.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"
#include "sim/Rng.h"

namespace zamfor::tool {
namespace {


// Pops up to n random poppable groups, each after the last one settled; the
// clock then stands `at` milliseconds after the last pop. False when the
// board ran out of moves first.
bool PlayRandomMoves(sim::Game& game, int n, uint32_t at, uint64_t seed) {
    sim::Rng rng(seed * 7 + 3);
    uint32_t now = 1000;
    game.Tick(now);
    for (int i = 0; i < n; ++i) {
        std::vector<sim::Cell> poppable;
        for (int r = 0; r < sim::kRows; ++r)
            for (int c = 0; c < sim::kColumns; ++c)
                if (game.CurrentBoard().CanPop(r, c)) poppable.push_back({r, c});
        if (game.CurrentScreen() != sim::Screen::Board || poppable.empty()) return false;
        const sim::Cell pick = poppable[size_t(rng.Below(int(poppable.size())))];
        game.Click(sim::BodyCentre(pick.row, pick.col, game.Options().shifted));
        now += i + 1 < n ? 1000 : at;
        game.Tick(now);
    }
    return true;
}

int Render(const std::vector<std::string>& args) {
    std::string screenName, out, truth, browserName = "chrome";
    sim::SimOptions options;
    bool window = false;
    long long moves = 0, at = 1000;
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
        } else if (a == "--moves") {
            if (!TakeIntOption(args, i, moves) || moves < 0 || moves > sim::kCells) {
                std::fprintf(stderr, "error: --moves takes 0 to 150\n");
                return kExitUsage;
            }
        } else if (a == "--at") {
            if (!TakeIntOption(args, i, at) || at < 0 || at > 60000) {
                std::fprintf(stderr, "error: --at takes milliseconds from 0 to 60000\n");
                return kExitUsage;
            }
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
    if (moves > 0 && screen != sim::Screen::Board) {
        std::fprintf(stderr, "error: --moves plays on the board screen only\n");
        return kExitUsage;
    }
    sim::Game game(options);
    game.ShowScreen(screen);
    if (moves > 0 && !PlayRandomMoves(game, int(moves), uint32_t(at), options.seed)) {
        std::fprintf(stderr, "error: the board ran out of moves before %lld\n", moves);
        return kExitFailure;
    }
    const sim::Canvas picture = window ? sim::RenderBrowserWindow(game, browser, sim::kPageWidth, sim::kPageHeight)
                                       : sim::RenderViewport(game, sim::kPageWidth, sim::kPageHeight);
    if (!WritePngFile(out, sim::ToPixelImage(picture))) {
        std::fprintf(stderr, "error: cannot write '%s'\n", out.c_str());
        return kExitFailure;
    }
    if (!truth.empty()) {
        std::ofstream f(truth, std::ios::binary);
        f << "screen " << sim::ScreenName(game.CurrentScreen()) << "\n" << sim::FormatBoard(game.CurrentBoard());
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
    " [--browser chrome|firefox|ie] [--moves N [--at MS]] [--truth FILE] --out FILE.png",
    Render);

}  // namespace
}  // namespace zamfor::tool
