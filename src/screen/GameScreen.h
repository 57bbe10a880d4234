// GameScreen: finds the game's window, locates the game area in it, reads the
// board into the snapshot and plays the solver's moves back as mouse input.
// One concept per file: WindowFinder.cpp, GameLocation.cpp, BoardReading.cpp,
// MovePlaying.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/Snapshot.h"
#include "imaging/Imaging.h"
#include "platform/Desktop.h"
#include "platform/PixelImage.h"
#include "screen/Links.h"
#include "screen/WindowFinder.h"
#include "settings/Settings.h"

namespace zamfor {

// What the last grid read found, for a player's report when reading fails.
struct GridReport {
    enum class Layout { None, Primary, Shifted };
    int highlights = 0;     // highlight blobs found
    int layoutSquares = 0;  // squares the cell layout file gave
    Layout layout = Layout::None;
    bool covered = false;   // something hid part of the board: nothing read
    // The mean colour of each cell's sample square, row by row: balloons
    // still rising move under it while they may read as the same colours.
    std::vector<ColorRef> shades;
};

// Everything the reader keeps from one call to the next; the program owns one
// (in its ProcessState) and each test builds its own.
struct ReaderState {
    GameWindowCache windowCache;

    // Where the game is.
    bool areaFound = false;
    Point lastMatchPoint{0, 0};
    Point homeIconPoint{0, 0};
    bool homeIconFound = false;
    WindowRect windowRect;
    WindowRect previousWindowRect;
    WindowId lastGameWindow = 0;
    bool zoomResetPending = false;
    bool zoomResetTickSet = false;
    uint32_t zoomResetTick = 0;
    // When the window was last looked at for the board at another zoom.
    bool zoomProbeTickSet = false;
    uint32_t zoomProbeTick = 0;
    WindowId chromeAdjustedWindow = 0;
    // The browser whose page area was sized to the game, and its monitor's
    // DPI then: sized once, after which the player's size stands, even when
    // the window is lost a while, until the display's scale changes.
    WindowId pageSizedWindow = 0;
    uint32_t pageSizedDpi = 0;
    double pageSizedScale = 1.0;
    // The game window in which the site's home icon has been seen since it
    // became the game window: its pages without an anchor can be told apart.
    WindowId siteSeenWindow = 0;
    int32_t searchPhase = 0;
    // Screen pixels per page pixel where the game was last seen: the display's
    // scale times the browser's zoom. Everything read, searched and kept
    // below is in page pixels; clicks and window checks are scaled back.
    double pageScale = 1.0;
    // Where the page's pixel grid starts in the window, in screen pixels.
    PagePoint pageOrigin;
    // When the window was last looked at for the page at another scale.
    bool scaleProbeTickSet = false;
    uint32_t scaleProbeTick = 0;
    // The last look could not capture the window (another desktop has the
    // input, GDI ran short): the game is unseen, not gone.
    bool captureFailed = false;
    // Since when the remembered game window has failed to show the game.
    bool cachedWindowFailing = false;
    uint32_t cachedWindowFailingSince = 0;

    // What was read.
    std::string lastSnapshot = SnapshotTemplate();
    std::vector<Rect> primaryLayout;  // 11 x 11 squares, board-area coordinates
    std::vector<Rect> shiftedLayout;  // the same 17 pixels to the left
    std::array<PixelImage, kSnapshotLength> markerImages;
    // Brought back from the screen only when looked at.
    PagePicture boardPicture;
    Rect boardPictureRect{};
    GridReport lastGrid;
};

// The balloons' highlights in a picture: white within tolerance, sides from
// minSide to maxSide as coordinate differences, at most about maxCount.
std::vector<Rect> HighlightBlobs(const PixelImage& picture, int32_t tolerance, int32_t minSide, int32_t maxSide,
                                 int32_t maxCount);

// Builds both cell layouts from the layout file's rectangles.
void SetCellLayouts(ReaderState& state, const std::vector<Rect>& fileRects);

class GameScreen {
public:
    // The parts of the program's state the reader works on; all must outlive it.
    struct Parts {
        Desktop& desktop;
        Imaging& imaging;
        BoardSnapshot& snapshot;
        ReaderState& state;
        const Settings& settings;
        const ControllerFlags& flags;
        SolverLink& solver;
    };

    // ownWindow: Zamfor's own dialog, never taken for the game.
    explicit GameScreen(const Parts& parts, WindowId ownWindow = 0) : p_(parts), ownWindow_(ownWindow) {}
    GameScreen(const GameScreen&) = delete;
    GameScreen& operator=(const GameScreen&) = delete;

    // --- Window finding --------------------------------------------------------------
    bool FindGameWindow();
    WindowId GameWindow() const { return gameWindow_; }

    // --- Game area location ----------------------------------------------------------
    // One call searches one part of the window, or around the last match;
    // this many calls search all of it.
    static constexpr int32_t kSearchCalls = 7;
    bool LocateGameArea();
    bool IsAreaLocated() const { return gameWindow_ != 0 && anchor().x != 0 && anchor().y != 0; }
    bool HasGameWindow() const { return gameWindow_ != 0; }
    bool CaptureFailed() const { return p_.state.captureFailed; }
    Point AreaOrigin() const { return anchor(); }

    // --- Board reading ----------------------------------------------------------------
    // The 175-character snapshot string.
    std::string ReadBoard();

    // --- Playing moves ----------------------------------------------------------------
    // False when a click or drag was not sent whole (another desktop has the
    // input, Windows refused it, a window came over its point): that move
    // and those after it were not played. True otherwise, also when the
    // rules let nothing be clicked.
    bool PlayMoves(const std::vector<int32_t>& moves);
    // The game's browser runs with raised rights and Zamfor does not: Windows
    // drops every click Zamfor sends it, so none is sent.
    bool GameRunsAboveUs();
    bool IsGameForeground();
    // Whether the game is the foreground window afterwards.
    bool BringGameToFront();

    // --- Windows over the game ---------------------------------------------------------
    // Keeps Zamfor's own window out of screen captures, where the system can
    // and the player sees it on this computer's own screen, else in them;
    // whether it is kept out. Asked again when the session changes.
    bool KeepOwnWindowOutOfCaptures();
    // What the current screen reads and clicks, in game-window coordinates
    // (inclusive); empty on the site's other pages.
    Rect GameRect() const;
    // The front-most top-level window other than the game's over the game
    // rectangle, Zamfor's own included; 0 when none or no game is located.
    WindowId WindowOverGame();
    // The last read of the board screen was refused because something hid
    // part of the board.
    bool BoardCovered() const { return p_.snapshot.screenState == BoardScreen && p_.state.lastGrid.covered; }

    // Page pixels of the game window to its screen pixels.
    Rect ToScreenScale(const Rect& r) const;
    Point ToScreenScale(Point p) const;

    // A new look from the next look at the game on: its pictures, cells and
    // field, the game searched for afresh.
    void UseLook(std::shared_ptr<const Look> look);

private:
    Point anchor() const { return p_.snapshot.anchor; }
    // The board area in game-window coordinates, from the anchor.
    Rect BoardArea() const;
    // Location steps.
    void ResetZoomWhereTheBoardShowsScaled();
    // Looks at the window for the page at another scale or grid; whether
    // the reader's scale or grid changed.
    bool FindPageScale();
    // The game's anchors or the site's home icon show in the window's
    // capture brought back at grid.
    bool GameShowsAt(const PixelImage& screen, const PageGrid& grid);
    // Whether grid is another than the reader's.
    bool AdoptPageGrid(const PageGrid& grid);
    bool ZoomResetDue();
    bool LayoutPitch(double& across, double& down);
    void ResetZoomOfTheGame();
    void SendZoomReset();
    bool BoardShownScaled();
    void LoadCellLayouts();
    void AdjustChromePage();
    void ResizeChromePageForNewDisplayScale();
    // Sizes the page area to the game's at scale, unless maximised.
    void SizeChromePage(double scale);
    bool SizeArrangedByPlayer(const WindowRect& outer);
    WindowId ChromePageArea(const WindowRect& outer);
    bool SearchAnchors(const Rect& area, int32_t phase);
    bool ShowsSitePageWithoutAnchor();
    void NoteFailedLocation(uint32_t now);
    void SetMarkerRects(Point newAnchor);
    // Reading steps.
    bool ReadMarker(int position);
    void ReadGrid(bool popupShown);
    std::vector<Rect> FindHighlights(const Rect& area, int32_t tolerance);
    void RemoveEmptyColumns();
    // This read saw the grid, and no balloon on it.
    bool GridReadEmpty();
    void CaptureBoardPicture(bool powerupsShown);
    void UpdateMarkerImages(const std::string& snapshot);
    // Playing steps.
    void ParkCursor();
    // Windows over the game.
    WindowId WindowOver(const Rect& area, WindowId ignored);
    // A window that shows in captures lies over the board area.
    bool BoardAreaHidden(const Rect& boardArea);

    Parts p_;
    WindowId ownWindow_;
    bool ownWindowCaptured_ = true;
    WindowId gameWindow_ = 0;
};

}  // namespace zamfor
