#include "ReadShot.h"

#include <algorithm>

#include "ToolLook.h"
#include "imaging/Imaging.h"
#include "platform/sim/SimDesktop.h"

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

}  // namespace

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

const char* LayoutName(GridReport::Layout l) {
    switch (l) {
        case GridReport::Layout::Primary: return "primary";
        case GridReport::Layout::Shifted: return "shifted";
        default: return "none";
    }
}

ShotReading ReadShot(const PixelImage& picture, std::shared_ptr<const Look> look, const std::string& cellFile) {
    ShotReading out;
    SimDesktop desktop(std::max(picture.Width(), 640), std::max(picture.Height(), 480));
    SimWindowSpec desc;
    desc.className = "MozillaWindowClass";  // a browser, but none whose window the reader resizes
    desc.title = "Screenshot";
    desc.rect = WindowRect{0, 0, picture.Width(), picture.Height()};
    const WindowId window = desktop.CreateSimWindow(desc, std::make_shared<Screenshot>(picture));
    desktop.SetForegroundWindow(window);

    Imaging imaging(desktop);
    imaging.SetLook(std::move(look));
    BoardSnapshot snapshot;
    ReaderState state;
    SetCellLayouts(state, CellRectsToRead(imaging.GetLook(), cellFile));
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
    out.located = located;
    out.snapshot = snapshot;
    out.grid = state.lastGrid;
    out.scale = state.pageScale;
    out.markers = std::move(markers);
    out.why = why;
    return out;
}

}  // namespace zamfor::tool
