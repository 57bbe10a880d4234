// zamfor-tool render: draws a screen of the simulated game into a PNG file,
// optionally with the true board beside it.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "imaging/ImageFiles.h"
#include "platform/Files.h"
#include "sim/Board.h"
#include "platform/sim/SimDesktop.h"
#include "sim/Decoys.h"
#include "sim/DesktopHost.h"
#include "sim/Game.h"
#include "sim/HostOptions.h"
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
        game.Click(sim::BodyCentre(game.Cells(), pick.row, pick.col, game.Options().shifted));
        now += i + 1 < n ? 1000 : at;
        game.Tick(now);
    }
    return true;
}

int Render(const std::vector<std::string>& args) {
    std::string out, truth;
    bool window = false, desktop = false, decoys = false, beforeEnd = false;
    long long moves = 0, at = 1000;
    // The render's own options; everything else is PoppitSim's command line.
    std::vector<std::string> hostArgs;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--screen" && i + 1 < args.size() && args[i + 1] == "list") {
            for (sim::Screen s : sim::kAllScreens) std::printf("%s\n", sim::ScreenName(s));
            return kExitOk;
        }
        if (a == "--out") {
            if (!TakeTextOption(args, i, out)) return kExitUsage;
        } else if (a == "--truth") {
            if (!TakeTextOption(args, i, truth)) return kExitUsage;
        } else if (a == "--window") {
            window = true;
        } else if (a == "--desktop") {
            desktop = true;
        } else if (a == "--decoys") {
            desktop = decoys = true;
        } else if (a == "--before-overlay") {
            beforeEnd = true;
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
        } else {
            hostArgs.push_back(a);
        }
    }
    sim::HostOptions options;
    std::string error;
    if (!sim::ParseHostOptions(hostArgs, options, error)) {
        std::fprintf(stderr, "error: %s (--screen list shows the screens)\n", error.c_str());
        return kExitUsage;
    }
    if (out.empty()) {
        std::fprintf(stderr, "error: --out FILE.png is required\n");
        return kExitUsage;
    }
    if (moves > 0 && options.start != sim::Screen::Board) {
        std::fprintf(stderr, "error: --moves plays on the board screen only\n");
        return kExitUsage;
    }
    if (beforeEnd && options.start != sim::Screen::BoardEnd && options.start != sim::Screen::BoardCleared) {
        std::fprintf(stderr, "error: --before-overlay draws board-end or board-cleared without its panel or button\n");
        return kExitUsage;
    }
    sim::Game game(options.game);
    game.ShowScreen(options.start);
    if (beforeEnd) game.ShowBoardAsItStands();
    game.SetViewport(options.pageWidth, options.pageHeight);
    if (moves > 0 && !PlayRandomMoves(game, int(moves), uint32_t(at), options.game.seed)) {
        std::fprintf(stderr, "error: the board ran out of moves before %lld\n", moves);
        return kExitFailure;
    }
    PixelImage picture;
    if (desktop) {
        // The whole simulated screen, the browser at --pos among the decoys.
        SimDesktop screen;
        sim::DesktopHost host(screen, game, options.browser, {options.x, options.y}, options.pageWidth,
                              options.pageHeight);
        if (options.infobarMs >= 0) host.ShowInfobar(true);
        if (decoys) sim::AddDecoys(screen, host.Window());
        screen.SetTickCount(game.Now());
        picture = screen.Screen();
    } else {
        picture = sim::ToPixelImage(
            window ? sim::RenderBrowserWindow(game, options.browser, options.pageWidth, options.pageHeight, 0,
                                              options.infobarMs >= 0, options.frameWidth)
                   : sim::RenderViewport(game, options.pageWidth, options.pageHeight));
    }
    if (!WritePngFile(out, picture)) {
        std::fprintf(stderr, "error: cannot write '%s'\n", out.c_str());
        return kExitFailure;
    }
    if (!truth.empty()) {
        std::ofstream f = OutputFile(truth, std::ios::binary);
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
    "render --screen NAME|list [--window | --desktop [--decoys]] [--moves N [--at MS]] [--before-overlay]\n"
    "                   [--truth FILE]\n"
    "                   --out FILE.png\n"
    "                   [any PoppitSim option: --seed, --noise, --shifted, --zoom, --triangle, --art,\n"
    "                    --browser, --rise, --button-delay, --scale, --stretched, --brightness, --gamma, --rgb565,\n"
    "                    --infobar, --pos, --page]",
    Render);

}  // namespace
}  // namespace zamfor::tool
