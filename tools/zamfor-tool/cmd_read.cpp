// zamfor-tool read: runs the real reader over a screenshot, shown as a browser
// window on the simulated desktop, and says what it sees, or why it sees no board.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Command.h"
#include "ToolLook.h"
#include "board/Snapshot.h"
#include "imaging/ImageFiles.h"
#include "imaging/Imaging.h"
#include "platform/sim/SimDesktop.h"
#include "screen/GameScreen.h"
#include "solver/BoardText.h"

namespace zamfor::tool {
namespace {

// The screenshot as the one window in front.
class Screenshot : public SimWindow {
public:
    explicit Screenshot(PixelImage picture) : picture_(std::move(picture)) {}
    void Paint(WindowCanvas& canvas) override { canvas.Blit(picture_, 0, 0); }

private:
    PixelImage picture_;
};

const char* ScreenName(ScreenState s) {
    switch (s) {
        case PanelScreen: return "panel";
        case PlayAgainScreen: return "play-again";
        case BoardScreen: return "board";
        case IconOnlyScreen: return "icon-only";
        case UnknownScreen: return "unknown";
        default: return "none";
    }
}

const char* MarkerName(int position) {
    switch (position) {
        case ContinueButton: return "ContinueButton";
        case PanelButton: return "PanelButton";
        case ContinueGameButton: return "ContinueGameButton";
        case PlayAgainButton: return "PlayAgainButton";
        case BoardButton: return "BoardButton";
        case BoardPopup: return "BoardPopup";
        case SecondPowerup: return "SecondPowerup";
        case FirstPowerup: return "FirstPowerup";
        default: return nullptr;
    }
}

const char* LayoutName(GridReport::Layout l) {
    switch (l) {
        case GridReport::Layout::Primary: return "primary";
        case GridReport::Layout::Shifted: return "shifted";
        default: return "none";
    }
}

// Why no board came out, in a player's words; empty when one did.
std::string WhyNoBoard(bool located, ScreenState state, const GridReport& grid, size_t cells) {
    if (!located) return "the game was not found in the picture: none of the game's anchor pictures is in it";
    if (state != BoardScreen) return std::string("the picture shows no board but the game's ") + ScreenName(state) + " screen";
    if (cells == size_t(kCells)) return {};
    if (grid.layoutSquares != kCells)
        return "the cell layout file is unusable: it gives " + std::to_string(grid.layoutSquares) +
               " cells where the board has " + std::to_string(kCells);
    if (grid.highlights == 0) return "no balloon highlight was found on the board";
    return "the balloon highlights fit neither cell layout";
}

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

    SimDesktop desktop(std::max(picture.Width(), 640), std::max(picture.Height(), 480));
    SimWindowSpec desc;
    desc.className = "MozillaWindowClass";  // a browser, but none whose window the reader resizes
    desc.title = "Screenshot";
    desc.rect = WindowRect{0, 0, picture.Width(), picture.Height()};
    const WindowId window = desktop.CreateSimWindow(desc, std::make_shared<Screenshot>(picture));
    desktop.SetForegroundWindow(window);

    Imaging imaging(desktop);
    imaging.SetLook(LoadToolLook(lookDir));
    BoardSnapshot snapshot;
    ReaderState state;
    SetCellLayouts(state, CellRectsToRead(imaging.GetLook(), bps));
    Settings settings;
    ControllerFlags flags;
    NoSolverLink solver;
    GameScreen screen({desktop, imaging, snapshot, state, settings, flags, solver});

    // Every phase of the search once, and then the read. The site's page
    // alone (its home icon) is no game screen: look on for one.
    bool located = false;
    for (int call = 0; call < 6; ++call) {
        located = screen.LocateGameArea();
        if (located && snapshot.screenState != IconOnlyScreen && snapshot.screenState != UnknownScreen) break;
    }
    std::string marks = located ? screen.ReadBoard() : SnapshotTemplate();
    const std::string why = WhyNoBoard(located, snapshot.screenState, state.lastGrid, snapshot.balloons.size());

    std::vector<std::string> markers;
    for (int p = kFirstButtonCode; p < kSnapshotLength; ++p)
        if (IsMarked(marks, p) && MarkerName(p)) markers.push_back(MarkerName(p));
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
        std::printf(", \"layout\": \"%s\", \"scale\": %.0f", LayoutName(state.lastGrid.layout), state.pageScale * 100);
        if (!hasBoard) std::printf(", \"why\": \"%s\"", why.c_str());
        std::printf("}\n");
    } else {
        std::printf("screen %s\nanchor %d %d\nmarkers", ScreenName(snapshot.screenState), snapshot.anchor.x,
                    snapshot.anchor.y);
        for (const std::string& m : markers) std::printf(" %s", m.c_str());
        std::printf("\nlayout %s\nscale %.0f\n", LayoutName(state.lastGrid.layout), state.pageScale * 100);
        if (hasBoard) std::printf("%s", board.c_str());
        else std::printf("no board: %s\n", why.c_str());
    }
    return kExitOk;
}

const ToolCommand kRead("read", "read IMAGE [--bps FILE] [--look DIR] [--json]", Read);

}  // namespace
}  // namespace zamfor::tool
