// The reader against the simulated game in a browser window of the simulated
// desktop: the screen is only ever looked at through the reader's own code.
#include "screen/GameScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "Decoys.h"
#include "Game.h"
#include "PageLayout.h"
#include "Rng.h"
#include "platform/Geometry.h"
#include "platform/sim/SimDesktop.h"
#include "look/CellLayoutFile.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

struct FakeSolver : SolverLink {
    Point hint = kNoPoint;
    Point target = kNoPoint;
    bool superPop = false;
    int clears = 0;
    std::vector<uint32_t> powerupTicks;

    Point HintPoint() const override { return hint; }
    Point PowerupTarget() const override { return target; }
    bool SuperPopChosen() const override { return superPop; }
    void ClearHint() override {
        hint = target = kNoPoint;
        ++clears;
    }
    void PowerupStarted(uint32_t tick) override { powerupTicks.push_back(tick); }
};

struct Reader : ::testing::Test {
    SimDesktop desktop{1280, 1024};
    sim::Game game;
    std::unique_ptr<sim::DesktopHost> host;
    Imaging imaging{desktop};
    BoardSnapshot snapshot;
    ReaderState state;
    Settings settings;
    ControllerFlags flags;
    FakeSolver solver;
    GameScreen screen{{desktop, imaging, snapshot, state, settings, flags, solver}};

    // As if the program ran from the folder that ships bps.txt.
    Reader() { desktop.SetModuleFileName(NativePath(std::string(ZAMFOR_SOURCE_DIR) + "/resources/Zamfor.exe")); }
    // Windows knows a Linux path only as one on drive Z: with backslashes.
    static std::string NativePath(std::string path) {
#ifdef _WIN32
        for (char& c : path)
            if (c == '/') c = '\\';
        if (!path.empty() && path[0] == '\\') path = "Z:" + path;
#endif
        return path;
    }

    // A new browser window with the game, before a reader that has seen none.
    void Show(sim::Browser browser = sim::Browser::Chrome, Point at = {60, 40}, int pageWidth = 848,
              int pageHeight = 600, int frameWidth = 0) {
        state = ReaderState{};
        snapshot = BoardSnapshot{};
        host.reset();
        host = std::make_unique<sim::DesktopHost>(desktop, game, browser, at, pageWidth, pageHeight, frameWidth);
        desktop.SetForegroundWindow(host->Window());
    }
    // A game on the screen is found within six calls. In Chrome a call may
    // succeed before that with the site's page only (its home icon).
    bool Locate() {
        for (int call = 0; call < 6; ++call)
            if (screen.LocateGameArea() && snapshot.screenState != IconOnlyScreen &&
                snapshot.screenState != UnknownScreen)
                return true;
        return false;
    }
    // Shows the board and reads it: adds the cells read wrong, and the
    // balloons whose point (where the mouse would go, on the screen) lies
    // outside their cell as the game draws it. False without a balloon list.
    // The cells are held against read, or against the board shown.
    bool ReadAndCheck(const sim::Board& board, bool shifted, int& wrongCells, int& wrongPoints,
                      const sim::Board* read = nullptr) {
        game.SetBoard(board);
        desktop.Invalidate();
        screen.ReadBoard();
        if (snapshot.balloons.size() != size_t(kCells)) return false;
        WindowRect frame, page;
        desktop.GetWindowRect(host->Window(), frame);
        desktop.GetWindowRect(host->PageArea(), page);
        for (int k = 0; k < kCells; ++k) {
            const balloon& b = snapshot.balloons[size_t(k)];
            wrongCells += b.colour != (read ? *read : board).At(RowOf(k), ColumnOf(k));
            if (b.colour == kEmpty) continue;
            const Point onWindow = screen.ToScreenScale(Point{b.x, b.y});
            const Point onStage =
                game.ViewportToStage(Point{onWindow.x - (page.left - frame.left), onWindow.y - (page.top - frame.top)});
            wrongPoints += !sim::Contains(sim::CellHitBox(RowOf(k), ColumnOf(k), shifted), onStage);
        }
        return true;
    }
    // Where a page point of the game shows in the browser window.
    static Point WindowPoint(Point page) { return Point{page.x, page.y + sim::kToolbarHeight}; }
    int Count(sim::SimEvent::Kind kind) const {
        return int(std::count_if(game.Events().begin(), game.Events().end(),
                                 [&](const sim::SimEvent& e) { return e.kind == kind; }));
    }
};

TEST_F(Reader, FindsTheBoardAndReadsEveryBalloon) {
    Show();
    ASSERT_TRUE(Locate());
    EXPECT_TRUE(screen.IsAreaLocated());
    EXPECT_EQ(snapshot.screenState, BoardScreen);
    EXPECT_EQ(screen.GameWindow(), host->Window());

    const std::string read = screen.ReadBoard();
    ASSERT_EQ(read.size(), size_t(kSnapshotLength));
    EXPECT_TRUE(IsMarked(read, FirstPowerup));
    EXPECT_TRUE(IsMarked(read, SecondPowerup));
    EXPECT_FALSE(IsMarked(read, BoardButton));
    EXPECT_EQ(std::count(read.begin(), read.end(), kSeen), 2);
    ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
    for (int k = 0; k < kCells; ++k) {
        const balloon& b = snapshot.balloons[size_t(k)];
        EXPECT_EQ(b.colour, game.CurrentBoard().At(RowOf(k), ColumnOf(k))) << "cell " << k;
        EXPECT_EQ(b.colour == kEmpty, b.point() == kNoPoint) << "cell " << k;
        EXPECT_EQ(snapshot.rects[size_t(k)].Width(), 15);
    }
    // Once located, a read looks only around the last match.
    EXPECT_EQ(state.searchPhase, 7);
    EXPECT_EQ(state.boardPictureRect.right, snapshot.anchor.x + 120);  // the powerups are in the picture
    EXPECT_FALSE(state.boardPicture.IsEmpty());
    EXPECT_FALSE(state.markerImages[FirstPowerup].IsEmpty());
}

TEST_F(Reader, ReadsEveryVariantOfTheBoard) {
    struct Case {
        const char* what;
        bool shifted;
        int triangle;
        int noise;
        sim::Browser browser;
    } cases[] = {
        {"drawn 17 pixels to the left", true, 0, 0, sim::Browser::Chrome},
        {"the second triangle", false, 1, 0, sim::Browser::Firefox},
        {"the third triangle, shifted", true, 2, 0, sim::Browser::InternetExplorer},
        {"the fourth triangle", false, 3, 0, sim::Browser::Chrome},
        {"pixel noise", false, 0, 6, sim::Browser::Chrome},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::SimOptions options;
        options.seed = 7;
        options.shifted = c.shifted;
        options.triangle = c.triangle;
        options.noise = c.noise;
        game = sim::Game(options);
        Show(c.browser);
        ASSERT_TRUE(Locate());
        EXPECT_EQ(snapshot.screenState, BoardScreen);
        screen.ReadBoard();
        ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
        int wrong = 0;
        for (int k = 0; k < kCells; ++k) wrong += snapshot.balloons[size_t(k)].colour != game.CurrentBoard().At(RowOf(k), ColumnOf(k));
        EXPECT_EQ(wrong, 0);
    }
}

// The last balloons of a game often stand in the first column. Drawn 17 pixels
// to the left, their highlights sit on the board area's left edge; they must
// still decide the layout, or the game's end is read as no board at all.
TEST_F(Reader, TheLastBalloonsInTheFirstColumnAreRead) {
    const char* const endings[] = {"2", "22", "415", "33"};
    for (bool shifted : {false, true})
        for (int noise : {0, 6}) {
            SCOPED_TRACE(std::string(shifted ? "shifted" : "usual") + ", noise " + std::to_string(noise));
            sim::SimOptions options;
            options.seed = 4;
            options.shifted = shifted;
            options.noise = noise;
            game = sim::Game(options);
            Show();
            ASSERT_TRUE(Locate());
            for (const char* column : endings) {
                SCOPED_TRACE(column);
                sim::Board board;
                for (int row = 0; column[row] != 0; ++row) board.Set(row, 0, column[row] - '0');
                game.SetBoard(board);
                desktop.Invalidate();
                screen.ReadBoard();
                EXPECT_EQ(state.lastGrid.layout, shifted ? GridReport::Layout::Shifted : GridReport::Layout::Primary);
                ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
                for (int k = 0; k < kCells; ++k)
                    EXPECT_EQ(snapshot.balloons[size_t(k)].colour, board.At(RowOf(k), ColumnOf(k))) << "cell " << k;
            }
        }
}

// Many seeded boards, full and mid-game, through the screens a player may
// have: every cell's colour and every balloon's point must be right.
TEST_F(Reader, ReadsSeededBoardsCellByCellOnEveryKindOfScreen) {
    struct Config {
        const char* what;
        sim::Browser browser;
        bool shifted;
        int noise;
        int brightness;
        double gamma;
        bool rgb565;
        bool infobar;
        bool decoys;
    } configs[] = {
        {"plain", sim::Browser::Chrome, false, 0, 0, 1.0, false, false, false},
        {"noise, shifted", sim::Browser::Chrome, true, 6, 0, 1.0, false, false, false},
        {"noise", sim::Browser::Firefox, false, 6, 0, 1.0, false, false, false},
        {"gamma and brightness", sim::Browser::Firefox, false, 0, -6, 1.1, false, false, false},
        {"16-bit colour, shifted", sim::Browser::InternetExplorer, true, 0, 0, 1.0, true, false, false},
        {"infobar", sim::Browser::Chrome, false, 0, 0, 1.0, false, true, false},
        {"decoy windows, noise", sim::Browser::Chrome, false, 6, 0, 1.0, false, false, true},
        {"16-bit colour, noise, shifted", sim::Browser::Firefox, true, 6, 0, 1.0, true, false, false},
    };
    constexpr int kBoardsPerConfig = 30;
    int wrongCells = 0, wrongPoints = 0;
    uint64_t seed = 7001;
    for (const Config& c : configs) {
        SCOPED_TRACE(c.what);
        sim::SimOptions options;
        options.seed = seed;
        options.shifted = c.shifted;
        options.noise = c.noise;
        options.brightness = c.brightness;
        options.gamma = c.gamma;
        options.rgb565 = c.rgb565;
        game = sim::Game(options);
        Show(c.browser);
        if (c.infobar) host->ShowInfobar(true);
        if (c.decoys) sim::AddDecoys(desktop, host->Window());
        ASSERT_TRUE(Locate());
        for (int n = 0; n < kBoardsPerConfig; ++n, ++seed) {
            // Every other board is played on for a while: holes, empty columns.
            sim::Board board = sim::Board::Random(seed);
            sim::Rng rng(seed);
            for (int move = 0; n % 2 == 1 && move < 5 + n; ++move) {
                const std::optional<sim::Cell> first = board.FirstPoppable();
                if (!first) break;
                std::vector<sim::Cell> poppable;
                for (int r = 0; r < kRows; ++r)
                    for (int col = 0; col < kColumns; ++col)
                        if (board.CanPop(r, col)) poppable.push_back({r, col});
                const sim::Cell pick = poppable[size_t(rng.Below(int(poppable.size())))];
                board.Remove(board.GroupAt(pick.row, pick.col));
            }
            ASSERT_TRUE(ReadAndCheck(board, c.shifted, wrongCells, wrongPoints)) << "seed " << seed;
        }
    }
    EXPECT_EQ(wrongCells, 0);
    EXPECT_EQ(wrongPoints, 0);
}

// A page drawn for a scaled display, on a second monitor left of the primary
// (negative coordinates): found, every cell read and every balloon's point,
// where the mouse would go, inside its balloon; at the common scales and
// between them. At 100 % the reader works as it always has.
TEST_F(Reader, ReadsTheBoardAtEveryDisplayScale) {
    struct Case {
        int scale;
        bool shifted;
        int noise;
    } cases[] = {{100, false, 0}, {110, false, 0}, {125, true, 0}, {133, false, 4}, {150, false, 0},
                 {150, true, 6},  {162, false, 0}, {175, true, 0},  {200, false, 4}, {200, true, 0}};
    desktop.AddSecondMonitor(WindowRect{-2560, 0, 0, 1440});
    uint64_t seed = 9101;
    for (const Case& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + (c.shifted ? ", shifted" : "") + ", noise " +
                     std::to_string(c.noise));
        sim::SimOptions options;
        options.seed = seed;
        options.shifted = c.shifted;
        options.noise = c.noise;
        options.deviceScale = c.scale;
        game = sim::Game(options);
        Show(sim::Browser::Chrome, {-2540, 10}, 848 * c.scale / 100, 600 * c.scale / 100);
        ASSERT_TRUE(Locate());
        EXPECT_NEAR(state.pageScale, c.scale / 100.0, 0.005);
        int wrongCells = 0, wrongPoints = 0;
        for (int n = 0; n < 4; ++n, ++seed) {
            sim::Board board = sim::Board::Random(seed);
            // Every other board partly played: holes and empty columns.
            for (int move = 0; n % 2 == 1 && move < 20; ++move) {
                const std::optional<sim::Cell> first = board.FirstPoppable();
                if (!first) break;
                board.Remove(board.GroupAt(first->row, first->col));
            }
            ASSERT_TRUE(ReadAndCheck(board, c.shifted, wrongCells, wrongPoints)) << "seed " << seed;
        }
        EXPECT_EQ(wrongCells, 0);
        EXPECT_EQ(wrongPoints, 0);
    }
}

// A board in the middle of a game seen first, at a display scale: its
// columns of different heights leave gaps in the highlights' lattice, whose
// steps of two or three cells may then outnumber the single ones or be the
// only ones. Without the site's home icon (a window narrower than the site,
// its navigation column scrolled off) the board alone tells the scale; a
// guess the game's pictures do not confirm is never kept.
TEST_F(Reader, AMidGameBoardSeenFirstIsReadAtItsScale) {
    // A game's board after some pops; the same with every other column
    // emptied, so that no two balloons stand side by side.
    auto midGame = [](uint64_t seed, bool everyOtherColumn) {
        sim::Board board = sim::Board::Random(seed);
        sim::Rng rng(seed);
        for (int move = 0; move < 12; ++move) {
            std::vector<sim::Cell> poppable;
            for (int r = 0; r < sim::kRows; ++r)
                for (int c = 0; c < sim::kColumns; ++c)
                    if (board.CanPop(r, c)) poppable.push_back({r, c});
            if (poppable.empty()) break;
            const sim::Cell pick = poppable[size_t(rng.Below(int(poppable.size())))];
            board.Remove(board.GroupAt(pick.row, pick.col));
        }
        for (int c = 1; everyOtherColumn && c < sim::kColumns; c += 2)
            for (int r = 0; r < sim::kRows; ++r) board.Set(r, c, 0);
        return board;
    };
    // A top cell that shows no balloon's colour reads as unknown, but in the
    // empty columns at the right.
    auto asRead = [](sim::Board board) {
        int last = sim::kColumns - 1;
        while (last >= 0 && board.At(0, last) == 0) --last;
        for (int c = 0; c < last; ++c)
            if (board.At(0, c) == 0) board.Set(0, c, kUnpoppable);
        return board;
    };
    desktop.AddSecondMonitor(WindowRect{-2560, 0, 0, 1440});
    uint64_t seed = 7301;
    for (int scale : {100, 125, 150, 200})
        for (bool shifted : {false, true})
            for (bool homeIcon : {true, false})
                for (bool everyOtherColumn : {false, true}) {
                    SCOPED_TRACE("scale " + std::to_string(scale) + (shifted ? ", shifted" : "") +
                                 (homeIcon ? ", home icon" : ", no home icon") +
                                 (everyOtherColumn ? ", every other column" : ""));
                    sim::SimOptions options;
                    options.seed = ++seed;
                    options.shifted = shifted;
                    options.deviceScale = scale;
                    game = sim::Game(options);
                    const sim::Board board = midGame(seed, everyOtherColumn);
                    game.SetBoard(board);
                    Show(sim::Browser::Chrome, {-2540, 10}, sim::ScaledLength(homeIcon ? 848 : 796, scale),
                         sim::ScaledLength(600, scale));
                    ASSERT_TRUE(Locate());
                    EXPECT_EQ(snapshot.screenState, BoardScreen);
                    EXPECT_NEAR(state.pageScale, scale / 100.0, 0.005);
                    int wrongCells = 0, wrongPoints = 0;
                    const sim::Board read = asRead(board);
                    ASSERT_TRUE(ReadAndCheck(board, shifted, wrongCells, wrongPoints, &read));
                    EXPECT_EQ(wrongCells, 0);
                    EXPECT_EQ(wrongPoints, 0);
                }
}

// The first screen seen at a display scale, inside a frame whose width is
// no whole number of page pixels (the page's pixel grid then starts off the
// window's): found at that very scale, from the board's grid or the home
// icon, and its button clicked where it is. The icon's estimate is taken to
// the nearest zoom step at the monitor's scale, or at 100 % where the DPI is
// unknown (as for a picture).
TEST_F(Reader, EveryScreenIsFoundAtItsScaleInsideAThickFrame) {
    struct Case {
        sim::Screen screen;
        ScreenState state;
        int button;  // the marker clicked on it; -1: none
    } cases[] = {
        {sim::Screen::Board, BoardScreen, -1},
        {sim::Screen::Panel, PanelScreen, PanelButton},
        {sim::Screen::PlayAgain, PlayAgainScreen, PlayAgainButton},
        {sim::Screen::HomeOnly, IconOnlyScreen, -1},
    };
    for (int scale : {110, 125, 150, 175, 200})
        for (int frameWidth : {11, 13})
            // 110 % as a zoom on a monitor at 100 %, the others as the monitor's own scale.
            for (uint32_t dpi : {0u, scale == 110 ? 96u : uint32_t(96 * scale / 100)})
                for (const Case& c : cases) {
                    SCOPED_TRACE(std::string(sim::ScreenName(c.screen)) + " at " + std::to_string(scale) +
                                 " %, frame " + std::to_string(frameWidth) + ", DPI " + std::to_string(dpi));
                    sim::SimOptions options;
                    options.deviceScale = scale;
                    game = sim::Game(options);
                    game.ShowScreen(c.screen);
                    desktop.AddSecondMonitor(WindowRect{-2560, 0, 0, 1440}, dpi);
                    Show(sim::Browser::Chrome, {-2540, 10}, sim::ScaledLength(848, scale), sim::ScaledLength(600, scale),
                         frameWidth);
                    bool found = false;
                    // The scale is looked for every couple of seconds.
                    for (int call = 0; call < 12 && !found; ++call) {
                        found = screen.LocateGameArea() && snapshot.screenState == c.state;
                        desktop.SetTickCount(desktop.GetTickCount() + 500);
                    }
                    EXPECT_TRUE(found);
                    EXPECT_NEAR(state.pageScale, scale / 100.0, 0.001);
                    if (!found || c.button < 0) continue;
                    const std::string read = screen.ReadBoard();
                    EXPECT_TRUE(IsMarked(read, c.button));
                    if (!IsMarked(read, c.button)) continue;
                    WindowRect frame, page;
                    desktop.GetWindowRect(host->Window(), frame);
                    desktop.GetWindowRect(host->PageArea(), page);
                    const Point onWindow = screen.ToScreenScale(RectCentre(snapshot.rects[size_t(c.button)]));
                    const Point onStage = game.ViewportToStage(
                        Point{onWindow.x - (page.left - frame.left), onWindow.y - (page.top - frame.top)});
                    EXPECT_NE(game.ButtonAt(onStage), nullptr);
                }
}

// What no window check sees (a click-through overlay, a page's own pop-up)
// can still hide balloons: the hidden cells must not read as empty ones. A
// screen whose colours are off reads balloons as empty cells the same way.
TEST_F(Reader, ABoardWhoseEmptyCellsDoNotShowTheFieldIsRefused) {
    struct Case {
        const char* what;
        sim::Cell from, to;  // the cells the overlay lies over; none: no overlay
        ColorRef colour;
        int brightness;
    } cases[] = {
        {"the right-hand columns, dark", {0, 10}, {kRows - 1, kColumns - 1}, Rgb(40, 40, 48), 0},
        {"the bottom rows, white", {7, 0}, {kRows - 1, kColumns - 1}, Rgb(255, 255, 255), 0},
        {"a patch in the middle, grey", {3, 5}, {5, 7}, Rgb(128, 128, 128), 0},
        {"one cell, a page's pale yellow", {4, 4}, {4, 4}, Rgb(250, 240, 190), 0},
        {"no overlay, colours 20 brighter", {-1, -1}, {-1, -1}, 0, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::SimOptions options;
        options.brightness = c.brightness;
        game = sim::Game(options);
        Show();
        ASSERT_TRUE(Locate());
        WindowId overlay = 0;
        if (c.from.row >= 0) {
            WindowRect page;
            desktop.GetWindowRect(host->PageArea(), page);
            const Point a = sim::BodyCentre(c.from.row, c.from.col, false);
            const Point b = sim::BodyCentre(c.to.row, c.to.col, false);
            SimWindowSpec overlayWindow;
            overlayWindow.className = "OverlayWindow";
            overlayWindow.rect = WindowRect{page.left + a.x - 16, page.top + a.y - 20, page.left + b.x + 16, page.top + b.y + 22};
            overlayWindow.exStyle = kWsExLayered | kWsExTransparent | kWsExTopmost;
            overlayWindow.background = c.colour;
            overlay = desktop.CreateSimWindow(overlayWindow);
        }
        screen.ReadBoard();
        EXPECT_TRUE(snapshot.balloons.empty());
        EXPECT_TRUE(state.lastGrid.covered);
        EXPECT_TRUE(screen.BoardCovered());
        if (!overlay) continue;
        desktop.DestroyWindow(overlay);
        screen.ReadBoard();
        ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
        for (int k = 0; k < kCells; ++k)
            EXPECT_EQ(snapshot.balloons[size_t(k)].colour, game.CurrentBoard().At(RowOf(k), ColumnOf(k))) << k;
        EXPECT_FALSE(screen.BoardCovered());
    }
}

TEST_F(Reader, TheGameIsFoundWithinSixCallsFromEveryStartingPhase) {
    for (sim::Screen shown : {sim::Screen::Board, sim::Screen::Panel, sim::Screen::PlayAgain}) {
        game.ShowScreen(shown);
        for (int start = 0; start < 6; ++start) {
            SCOPED_TRACE(std::string(sim::ScreenName(shown)) + ", phase " + std::to_string(start + 1) + " first");
            Show(sim::Browser::Firefox);
            state.searchPhase = start;
            // The site's home icon alone locates the page, not the game screen.
            auto byAnchor = [&] {
                return screen.LocateGameArea() && snapshot.screenState != IconOnlyScreen &&
                       snapshot.screenState != UnknownScreen;
            };
            int calls = 1;
            while (!byAnchor() && calls < 6) ++calls;
            EXPECT_TRUE(screen.IsAreaLocated());
            EXPECT_EQ(snapshot.screenState, sim::ShowsBoard(shown) ? BoardScreen
                                            : shown == sim::Screen::Panel ? PanelScreen
                                                                          : PlayAgainScreen);
            EXPECT_LE(calls, 6);
        }
    }
}

TEST_F(Reader, EachScreenGivesItsStateAndItsMarkers) {
    // The game's screens follow one another in one browser window, where the
    // reader saw the site's home icon while the board showed; that is what
    // lets it tell the screens without an anchor apart, in every browser.
    struct Case {
        sim::Screen screen;
        ScreenState state;
        std::vector<int> marked;
    } cases[] = {
        {sim::Screen::Panel, PanelScreen, {PanelButton}},
        {sim::Screen::PlayAgain, PlayAgainScreen, {PlayAgainButton}},
        {sim::Screen::Continue, UnknownScreen, {ContinueButton}},
        {sim::Screen::ContinueGame, UnknownScreen, {ContinueGameButton}},
        {sim::Screen::BackToGame, UnknownScreen, {ContinueGameButton}},
        {sim::Screen::HomeOnly, IconOnlyScreen, {}},
        {sim::Screen::BoardCleared, BoardScreen, {FirstPowerup, SecondPowerup, BoardButton}},
        {sim::Screen::BoardEnd, BoardScreen, {FirstPowerup, SecondPowerup, BoardPopup}},
    };
    for (sim::Browser browser : {sim::Browser::Chrome, sim::Browser::Firefox, sim::Browser::InternetExplorer}) {
        game.ShowScreen(sim::Screen::Board);
        Show(browser);
        ASSERT_TRUE(Locate());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(sim::BrowserName(browser)) + ": " + sim::ScreenName(c.screen));
            game.ShowScreen(c.screen);
            desktop.Invalidate();
            std::string read;
            for (int call = 0; call < 7; ++call) read = screen.ReadBoard();
            EXPECT_TRUE(screen.IsAreaLocated());
            EXPECT_EQ(snapshot.screenState, c.state);
            for (int p = kFirstButtonCode; p < kSnapshotLength; ++p) {
                const bool expected = std::find(c.marked.begin(), c.marked.end(), p) != c.marked.end();
                EXPECT_EQ(IsMarked(read, p), expected) << "position " << p;
            }
            if (c.state != BoardScreen) {
                EXPECT_TRUE(snapshot.balloons.empty());
                EXPECT_EQ(solver.hint, kNoPoint);
            }
            if (IsMarked(read, BoardPopup)) {
                // Balloons showing under the panel are taken for empty cells.
                const Rect cover{snapshot.anchor.x - 519, snapshot.anchor.y - 236, snapshot.anchor.x - 177,
                                 snapshot.anchor.y - 108};
                int seen = 0;
                for (const balloon& b : snapshot.balloons) {
                    EXPECT_FALSE(PointInRect(cover, b.point()));
                    seen += b.colour != kEmpty;
                }
                EXPECT_LT(seen, game.CurrentBoard().CountBalloons());
            }
        }
    }
}

// A browser that once showed the site's home icon may go on to any other
// page; it shows the game again only when the site does.
TEST_F(Reader, ABrowserAwayFromTheGamesSiteIsNotLocated) {
    for (sim::Browser browser : {sim::Browser::Chrome, sim::Browser::Firefox, sim::Browser::InternetExplorer})
        for (sim::Screen left : {sim::Screen::Board, sim::Screen::HomeOnly}) {
            SCOPED_TRACE(std::string(sim::BrowserName(browser)) + ", left from " + sim::ScreenName(left));
            game.ShowScreen(sim::Screen::Board);
            Show(browser);
            ASSERT_TRUE(Locate());
            if (browser == sim::Browser::Chrome) {
                ASSERT_EQ(state.chromeAdjustedWindow, host->Window());
            }
            game.ShowScreen(left);
            desktop.Invalidate();
            for (int call = 0; call < 6; ++call) ASSERT_TRUE(screen.LocateGameArea());

            host->ShowOtherPage(true);
            for (int call = 0; call < 12; ++call) {
                EXPECT_FALSE(screen.LocateGameArea()) << "call " << call;
                EXPECT_FALSE(screen.IsAreaLocated()) << "call " << call;
            }
            host->ShowOtherPage(false);
            game.ShowScreen(sim::Screen::Board);
            EXPECT_TRUE(Locate());
        }
}

// The window under the game is remembered while it is shown, even with
// another browser in front; once it has shown no game for some seconds, the
// game is looked for in front again.
TEST_F(Reader, AGameMovedToAnotherBrowserIsFollowedThere) {
    Show(sim::Browser::Firefox);
    ASSERT_TRUE(Locate());
    ASSERT_TRUE(screen.LocateGameArea());
    ASSERT_EQ(state.windowCache.cachedGameWindow, host->Window());
    sim::SimOptions elsewhere;
    elsewhere.seed = 11;
    sim::Game movedGame(elsewhere);
    // In front, beside the old window for now.
    sim::DesktopHost moved(desktop, movedGame, sim::Browser::Chrome, {910, 100});
    desktop.SetForegroundWindow(moved.Window());

    // A page reload's worth of no game keeps the window.
    host->ShowOtherPage(true);
    for (int call = 0; call < 4; ++call) {
        EXPECT_FALSE(screen.LocateGameArea());
        desktop.Advance(500);
    }
    host->ShowOtherPage(false);
    ASSERT_TRUE(Locate());
    EXPECT_EQ(screen.GameWindow(), host->Window());

    // The player has moved on: the old window shows another page for good.
    host->ShowOtherPage(true);
    desktop.SetWindowPos(moved.Window(), 0, 300, 200, 0, 0, kSwpNoSize | kSwpNoZOrder);
    bool followed = false;
    for (int call = 0; call < 24 && !followed; ++call) {  // 12 s
        followed = screen.LocateGameArea() && screen.GameWindow() == moved.Window() &&
                   snapshot.screenState == BoardScreen;
        desktop.Advance(500);
    }
    EXPECT_TRUE(followed);
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(state.windowCache.cachedGameWindow, moved.Window());
}

TEST_F(Reader, AClearedBoardCountsAsPerfect) {
    game.ShowScreen(sim::Screen::BoardCleared);
    Show();
    ASSERT_TRUE(Locate());
    const std::string read = screen.ReadBoard();
    ASSERT_TRUE(IsMarked(read, BoardButton));
    EXPECT_EQ(snapshot.perfectClear, kPerfectClearMark);
}

// The board button over an empty balloon list is a perfect game only when the
// grid was read and nothing was there. A cleared board has no highlight to
// choose a layout by, so it must still count however the screen draws it;
// a grid that could not be read must not.
TEST_F(Reader, OnlyABoardReadAndFoundEmptyCountsAsPerfect) {
    const std::vector<Rect> file = LoadCellLayout(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt");
    ASSERT_EQ(file.size(), size_t(kCells));
    std::vector<Rect> missing, shortOne(file.begin(), file.end() - 1), lowered;
    for (Rect r : file) lowered.push_back(OffsetRectXY(r, 0, 9));  // no highlight falls in a square
    sim::Board full = sim::Board::Random(11);
    struct Case {
        const char* what;
        const std::vector<Rect>* layout;
        bool balloonsShow;
        bool shifted;
        int noise;
        bool rgb565;
        bool perfect;
    } cases[] = {
        {"cleared", &file, false, false, 0, false, true},
        {"cleared, drawn shifted", &file, false, true, 0, false, true},
        {"cleared, noise", &file, false, false, 6, false, true},
        {"cleared, 16-bit colour, shifted", &file, false, true, 0, true, true},
        {"a cleared board without the layout file", &missing, false, false, 0, false, false},
        {"a layout of 149 cells", &shortOne, true, false, 0, false, false},
        {"balloons whose highlights fit no layout square", &lowered, true, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim::SimOptions options;
        options.shifted = c.shifted;
        options.noise = c.noise;
        options.rgb565 = c.rgb565;
        game = sim::Game(options);
        game.ShowScreen(sim::Screen::BoardCleared);
        if (c.balloonsShow) game.SetBoard(full);
        desktop.SetModuleFileName("/no/such/folder/Zamfor.exe");  // only the case's layout
        Show();
        SetCellLayouts(state, *c.layout);
        ASSERT_TRUE(Locate());
        const std::string read = screen.ReadBoard();
        ASSERT_TRUE(IsMarked(read, BoardButton));
        EXPECT_TRUE(snapshot.balloons.empty());
        EXPECT_EQ(snapshot.perfectClear, c.perfect ? kPerfectClearMark : 0);
    }
}

TEST_F(Reader, LeadingEmptyColumnsAreRemovedWithTheirPoints) {
    // No two neighbours share a colour, so a click on one is a dud that the game records.
    sim::Board board;
    for (int row = 0; row < kRows; ++row)
        for (int col = 3; col < kColumns - 2; ++col) board.Set(row, col, 1 + (row + 2 * col) % 5);
    game.SetBoard(board);
    Show();
    ASSERT_TRUE(Locate());
    screen.ReadBoard();
    ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
    flags.autoPlayOn = true;
    for (int row = 0; row < kRows; ++row) {
        const balloon& first = snapshot.balloons[size_t(CellAt(row, 0))];
        EXPECT_EQ(first.colour, board.At(row, 3)) << "row " << row;
        for (int col = kColumns - 5; col < kColumns; ++col) {
            EXPECT_EQ(snapshot.balloons[size_t(CellAt(row, col))].colour, kEmpty);
            EXPECT_EQ(snapshot.balloons[size_t(CellAt(row, col))].point(), kNoPoint);
        }
        // Its point is where that balloon shows: clicking it hits the screen's fourth column.
        solver.hint = first.point();
        screen.PlayMoves({kHintMoveCode});
        ASSERT_FALSE(game.Events().empty());
        EXPECT_EQ(game.Events().back().kind, sim::SimEvent::Kind::Dud) << "row " << row;
        EXPECT_EQ(game.Events().back().cell, (sim::Cell{row, 3})) << "row " << row;
    }
}

TEST_F(Reader, WithoutTheCellLayoutFileNoBalloonIsRead) {
    desktop.SetModuleFileName("/no/such/folder/Zamfor.exe");
    Show();
    ASSERT_TRUE(Locate());
    const std::string read = screen.ReadBoard();
    EXPECT_TRUE(snapshot.balloons.empty());
    EXPECT_TRUE(IsMarked(read, FirstPowerup));  // the markers are still read
}

TEST_F(Reader, AHeldButtonFreezesTheRead) {
    Show();
    ASSERT_TRUE(Locate());
    const std::string first = screen.ReadBoard();
    desktop.SetKeyDown(kVkLButton, true);
    game.ShowScreen(sim::Screen::Panel);
    desktop.Invalidate();
    EXPECT_EQ(screen.ReadBoard(), first);
    EXPECT_EQ(snapshot.screenState, BoardScreen);
    desktop.SetKeyDown(kVkLButton, false);
}

TEST_F(Reader, MovingTheWindowKeepsTheGameResizingSearchesAgain) {
    Show();
    ASSERT_TRUE(Locate());
    const Point anchor = snapshot.anchor;
    desktop.SetWindowPos(host->Window(), 0, 200, 100, 0, 0, kSwpNoSize | kSwpNoZOrder);
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(snapshot.anchor, anchor);  // window coordinates do not change
    EXPECT_EQ(state.searchPhase, 7);

    WindowRect r;
    desktop.GetWindowRect(host->Window(), r);
    desktop.SetWindowPos(host->Window(), 0, 0, 0, r.Width() + 1, r.Height(), kSwpNoMove | kSwpNoZOrder);
    screen.LocateGameArea();
    EXPECT_NE(state.searchPhase, 7);
}

TEST_F(Reader, TheZoomIsResetOnceForANewBrowserWindow) {
    for (sim::Browser browser : {sim::Browser::Firefox, sim::Browser::InternetExplorer}) {
        SCOPED_TRACE(sim::BrowserName(browser));
        game.SetZoom(125);
        Show(browser);
        desktop.ClearSentInputs();
        screen.LocateGameArea();
        EXPECT_TRUE(state.zoomResetPending);
        desktop.Advance(2999);
        screen.LocateGameArea();
        EXPECT_TRUE(desktop.SentInputs().empty());
        flags.autoPlayOn = true;  // never while playing
        desktop.Advance(1);
        screen.LocateGameArea();
        EXPECT_TRUE(desktop.SentInputs().empty());
        flags.autoPlayOn = false;
        screen.LocateGameArea();
        EXPECT_FALSE(state.zoomResetPending);
        EXPECT_EQ(desktop.SentInputs().size(), 4u);  // Ctrl down, 0 down, 0 up, Ctrl up
        EXPECT_EQ(game.Zoom(), 100);
        desktop.Advance(5000);
        screen.LocateGameArea();
        EXPECT_EQ(desktop.SentInputs().size(), 4u);  // once per window
    }
}

// Ctrl+0 reaches whatever has the keyboard: only a browser that shows the
// board at another zoom gets it, never a page without the game, a game
// already at 100 % nor a program of a browser's class in front of the game.
TEST_F(Reader, TheZoomIsResetOnlyWhereTheBoardShowsAtAnotherZoom) {
    struct Case {
        const char* what;
        sim::Browser browser;
        int zoom;
        bool otherPage, chatInFront;
        bool reset;
    } cases[] = {
        {"Chrome at 110 %", sim::Browser::Chrome, 110, false, false, true},
        {"Firefox at 150 %", sim::Browser::Firefox, 150, false, false, true},
        {"Internet Explorer at 80 %", sim::Browser::InternetExplorer, 80, false, false, true},
        {"Chrome at 175 %", sim::Browser::Chrome, 175, false, false, true},
        {"Firefox at 100 %", sim::Browser::Firefox, 100, false, false, false},
        {"Chrome at 125 % on another page", sim::Browser::Chrome, 125, true, false, false},
        {"a chat program in front of Chrome at 125 %", sim::Browser::Chrome, 125, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game = sim::Game(sim::SimOptions{});
        game.SetZoom(c.zoom);
        Show(c.browser);
        if (c.otherPage) host->ShowOtherPage(true);
        sim::ChatInFront chat;
        if (c.chatInFront) chat = sim::AddChatInFront(desktop, host->Window());
        desktop.ClearSentInputs();
        for (int call = 0; call < 20; ++call) {
            screen.LocateGameArea();
            desktop.Advance(500);
        }
        EXPECT_EQ(desktop.SentInputs().size(), c.reset ? 4u : 0u);
        EXPECT_EQ(game.Zoom(), c.reset ? 100 : c.zoom);
        if (chat.window) {
            EXPECT_EQ(screen.GameWindow(), chat.window);
            EXPECT_TRUE(chat.keys->empty());
            desktop.DestroyWindow(chat.window);
        }
    }
}

// A window the player arranged keeps its size: maximised, snapped, or
// full screen (F11, the window covering its whole monitor).
TEST_F(Reader, ChromesPageAreaIsSizedToTheGameInOneGo) {
    enum class Arranged { No, Maximised, Snapped, FullScreen };
    struct Case {
        int width, height;
        Arranged arranged;
        int narrowerBy, shorterBy;
    } cases[] = {{900, 600, Arranged::No, 52, 0},         {843, 600, Arranged::No, -5, 0},
                 {848, 650, Arranged::No, 0, 50},         {900, 650, Arranged::No, 52, 50},
                 {848, 600, Arranged::No, 0, 0},          {900, 650, Arranged::Maximised, 0, 0},
                 {900, 650, Arranged::Snapped, 0, 0},     {1280, 1024 - 72, Arranged::FullScreen, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " arranged " +
                     std::to_string(int(c.arranged)));
        Show(sim::Browser::Chrome, c.arranged == Arranged::FullScreen ? Point{0, 0} : Point{60, 40}, c.width,
             c.height);
        const WindowId w = host->Window();
        if (c.arranged == Arranged::Maximised)
            desktop.SetWindowLongA(w, kGwlStyle, desktop.GetWindowLongA(w, kGwlStyle) | kWsMaximize);
        if (c.arranged == Arranged::Snapped) desktop.SetArranged(w, true);
        state.homeIconFound = true;  // as the call before would have found it
        state.lastGameWindow = host->Window();
        state.zoomResetPending = false;
        WindowRect before, after;
        desktop.GetWindowRect(host->Window(), before);
        if (c.arranged == Arranged::FullScreen) {
            ASSERT_EQ(before, (WindowRect{0, 0, 1280, 1024}));
        }
        screen.LocateGameArea();
        desktop.GetWindowRect(host->Window(), after);
        EXPECT_EQ(before.Width() - after.Width(), c.narrowerBy);
        EXPECT_EQ(before.Height() - after.Height(), c.shorterBy);
        EXPECT_EQ(state.chromeAdjustedWindow, host->Window());
    }
}

// With the developer tools docked below the page, Chrome has two page areas:
// the game's is sized, and the tools keep theirs.
TEST_F(Reader, WithTheDeveloperToolsDockedTheGamesPageAreaIsSized) {
    Show(sim::Browser::Chrome, {60, 40}, 900, 650);
    host->DockDevTools(250);
    for (int call = 0; call < 12; ++call) screen.LocateGameArea();
    EXPECT_TRUE(screen.IsAreaLocated());
    WindowRect page, tools;
    desktop.GetWindowRect(host->PageArea(), page);
    EXPECT_EQ(page.Width(), 848);
    EXPECT_EQ(page.Height(), 600);
    const std::vector<WindowId> children = desktop.EnumChildWindows(host->Window());
    ASSERT_EQ(children.size(), 2u);
    desktop.GetWindowRect(children.front() == host->PageArea() ? children.back() : children.front(), tools);
    EXPECT_EQ(tools.Height(), 250);
}

// Once sized, the window keeps whatever size the player gives it, also after
// the game was lost from view a while.
TEST_F(Reader, ChromesPageAreaIsSizedOncePerWindow) {
    Show(sim::Browser::Chrome, {60, 40}, 900, 650);
    ASSERT_TRUE(Locate());
    WindowRect sized, page;
    desktop.GetWindowRect(host->Window(), sized);
    desktop.GetWindowRect(host->PageArea(), page);
    ASSERT_EQ(page.Width(), 848);
    ASSERT_EQ(page.Height(), 600);
    auto resize = [&](int dw, int dh) {
        WindowRect r;
        desktop.GetWindowRect(host->Window(), r);
        desktop.SetWindowPos(host->Window(), 0, 0, 0, r.Width() + dw, r.Height() + dh, kSwpNoMove | kSwpNoZOrder);
    };
    resize(120, 80);  // the player's size
    for (int call = 0; call < 12; ++call) screen.LocateGameArea();
    desktop.ShowWindow(host->Window(), false);
    screen.LocateGameArea();
    desktop.ShowWindow(host->Window(), true);
    desktop.SetForegroundWindow(host->Window());
    for (int call = 0; call < 12; ++call) screen.LocateGameArea();
    WindowRect after;
    desktop.GetWindowRect(host->Window(), after);
    EXPECT_EQ(after.Width(), sized.Width() + 120);
    EXPECT_EQ(after.Height(), sized.Height() + 80);
}

TEST_F(Reader, PlaysTheHintOnTheBalloonItPoints) {
    Show();
    ASSERT_TRUE(Locate());
    screen.ReadBoard();
    ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
    const std::optional<sim::Cell> cell = game.CurrentBoard().FirstPoppable();
    ASSERT_TRUE(cell.has_value());
    solver.hint = snapshot.balloons[size_t(CellAt(cell->row, cell->col))].point();
    flags.autoPlayOn = true;
    EXPECT_TRUE(screen.PlayMoves({kHintMoveCode}));
    EXPECT_EQ(Count(sim::SimEvent::Kind::Pop), 1);
    EXPECT_EQ(Count(sim::SimEvent::Kind::Miss), 0);
    EXPECT_TRUE(solver.powerupTicks.empty());
}

TEST_F(Reader, DragsAPowerupOntoItsTarget) {
    Show();
    ASSERT_TRUE(Locate());
    screen.ReadBoard();
    ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
    solver.hint = snapshot.points.firstPowerupButton;
    solver.target = snapshot.balloons[size_t(CellAt(2, 2))].point();
    flags.autoPlayOn = true;
    screen.PlayMoves({kHintMoveCode});
    EXPECT_EQ(Count(sim::SimEvent::Kind::Powerup), 1);
    EXPECT_EQ(solver.powerupTicks.size(), 1u);
}

// A rights prompt that takes the input as the button goes down: Windows
// refuses the press, and neither the pop nor the powerup counts as played.
TEST_F(Reader, AMoveWhosePressWindowsRefusesIsNotPlayed) {
    Show();
    ASSERT_TRUE(Locate());
    screen.ReadBoard();
    ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
    flags.autoPlayOn = true;
    for (const bool powerup : {false, true}) {
        SCOPED_TRACE(powerup ? "a powerup dragged" : "a balloon clicked");
        const std::optional<sim::Cell> cell = game.CurrentBoard().FirstPoppable();
        ASSERT_TRUE(cell.has_value());
        solver.hint = powerup ? snapshot.points.firstPowerupButton
                              : snapshot.balloons[size_t(CellAt(cell->row, cell->col))].point();
        solver.target = powerup ? snapshot.balloons[size_t(CellAt(2, 2))].point() : kNoPoint;
        desktop.OnSendInput([&](const InputRecord& r) {
            if (r.flags & kMouseEventLeftDown) desktop.SwitchInputDesktop(true, 1000);
        });
        EXPECT_FALSE(screen.PlayMoves({kHintMoveCode}));
        EXPECT_FALSE(screen.PlayMoves({kHintMoveCode})) << "nothing is tried while the prompt is up";
        EXPECT_TRUE(solver.powerupTicks.empty());
        EXPECT_TRUE(game.Events().size() <= 1u) << "only the game's start";
        desktop.OnSendInput(nullptr);
        desktop.Advance(1000);
    }
}

TEST_F(Reader, PlayingRefusesWhatShouldNotBeClicked) {
    Show();
    ASSERT_TRUE(Locate());
    screen.ReadBoard();
    ASSERT_EQ(snapshot.balloons.size(), size_t(kCells));
    solver.hint = snapshot.balloons[0].point();
    struct Case {
        const char* why;
        std::vector<int32_t> moves;
        bool autoPlay, buttonHeld, inFront;
    } cases[] = {
        {"automatic play is off", {kHintMoveCode}, false, false, true},
        {"the user holds the button", {kHintMoveCode}, true, true, true},
        {"the game is not in front", {kHintMoveCode}, true, false, false},
        {"an unused table entry", {170}, true, false, true},
        {"Play Again without leave", {PlayAgainButton}, true, false, true},
    };
    settings.AlwaysPlayAgain = false;
    SimWindowSpec editor;
    editor.className = "Notepad";
    editor.title = "notes.txt";
    editor.rect = {900, 600, 1200, 900};
    const WindowId other = desktop.CreateSimWindow(editor);
    for (const Case& c : cases) {
        flags.autoPlayOn = c.autoPlay;
        desktop.SetKeyDown(kVkLButton, c.buttonHeld);
        desktop.SetForegroundWindow(c.inFront ? host->Window() : other);
        desktop.ClearSentInputs();
        EXPECT_TRUE(screen.PlayMoves(c.moves));
        int clicks = 0;
        for (const SentInput& s : desktop.SentInputs()) clicks += (s.record.flags & kMouseEventLeftDown) != 0;
        EXPECT_EQ(clicks, 0) << c.why;
        desktop.SetKeyDown(kVkLButton, false);
    }
    // A hint at the window's edge is not clicked, yet the cursor is parked.
    flags.autoPlayOn = true;
    desktop.SetForegroundWindow(host->Window());
    solver.hint = Point{2, 50};
    desktop.ClearSentInputs();
    screen.PlayMoves({kHintMoveCode});
    int clicks = 0, moves = 0;
    for (const SentInput& s : desktop.SentInputs()) {
        clicks += (s.record.flags & kMouseEventLeftDown) != 0;
        moves += (s.record.flags & kMouseEventMove) != 0;
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(moves, 4);  // two visits to the parking point, each there and back
}

}  // namespace
}  // namespace zamfor
