// The player teaches Zamfor.exe the game's look: the game in an art style
// Zamfor's pictures do not know, played by hand while Zamfor watches, Save,
// and then Zamfor plays with what it learnt.
#include <windows.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Driver.h"
#include "PageLayout.h"
#include "look/LookFiles.h"
#include "sim/Game.h"
#include "sim/HostOptions.h"
#include "sim/Rng.h"

namespace zamfor::e2e {
namespace {

using sim::ReadAll;

// Seed 30: the player's first game ends with balloons left, the second can
// be cleared, a CONTINUE page follows the first Play Again and none the next
// three. So the two games by hand show every screen that the two games
// Zamfor plays after them may show. Each screen loads at once, so that what
// the record holds follows the clicks alone.
constexpr char kTaughtGame[] = "--art 2 --pos 40,20 --seed 30 --interstitials 35 --rise 0 --button-delay 0 --loading 1200";

// The game as PoppitSim.exe plays it, fed the driver's clicks: it says which
// groups may be popped and which button each screen shows, never Zamfor's reader.
class Twin {
public:
    Twin() {
        std::istringstream words(kTaughtGame);
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        sim::HostOptions options;
        std::string error;
        parsed = sim::ParseHostOptions(args, options, error);
        game = sim::Game(options.game);
        game.SetViewport(options.pageWidth, options.pageHeight);
        Settle();
    }
    // A click at a page point, as the game takes it, and the time it loads.
    void Click(Point page) {
        game.Click(game.ViewportToStage(page));
        Settle();
    }
    // The point of the button the screen shows; (-1, -1) when it shows none.
    Point Button() const {
        Rect r{-1, -1, -1, -1};
        switch (game.CurrentScreen()) {
        case sim::Screen::BoardEnd: r = sim::kEndPanel; break;
        case sim::Screen::BoardCleared: r = sim::kBoardButton; break;
        case sim::Screen::Panel: r = sim::kPanelButton; break;
        case sim::Screen::PlayAgain: r = sim::kPlayAgainButton; break;
        case sim::Screen::Continue: r = sim::kContinueButton; break;
        case sim::Screen::ContinueGame: r = sim::kContinueGameButton; break;
        case sim::Screen::BackToGame: r = sim::kBackToGameButton; break;
        default: return Point{-1, -1};
        }
        const Point p = sim::Middle(r);
        return game.ButtonAt(game.ViewportToStage(p)) ? p : Point{-1, -1};
    }
    // A balloon of a group that may be popped; (-1, -1) when none is left.
    Point Group() const {
        if (game.CurrentScreen() != sim::Screen::Board) return Point{-1, -1};
        const std::optional<sim::Cell> cell = game.CurrentBoard().FirstPoppable();
        return cell ? At(*cell) : Point{-1, -1};
    }
    Point At(sim::Cell cell) const { return sim::BodyCentre(game.Cells(), cell.row, cell.col, false); }
    // Pops that clear the board, found by random playouts with a fixed seed;
    // empty when none of them clears it.
    std::vector<sim::Cell> ClearingPops() const {
        sim::Rng rng(1);
        for (int attempt = 0; attempt < 5000; ++attempt) {
            sim::Board board = game.CurrentBoard();
            std::vector<sim::Cell> pops;
            for (;;) {
                std::vector<sim::Cell> groups;
                std::vector<bool> taken(size_t(sim::kCells), false);
                for (int row = 0; row < sim::kRows; ++row)
                    for (int col = 0; col < sim::kColumns; ++col) {
                        if (taken[size_t(row * sim::kColumns + col)] || !board.CanPop(row, col)) continue;
                        for (const sim::Cell& c : board.GroupAt(row, col)) taken[size_t(c.row * sim::kColumns + c.col)] = true;
                        groups.push_back(sim::Cell{row, col});
                    }
                if (groups.empty()) break;
                const sim::Cell pop = groups[size_t(rng.Below(int(groups.size())))];
                pops.push_back(pop);
                board.Remove(board.GroupAt(pop.row, pop.col));
            }
            if (board.Empty()) return pops;
        }
        return {};
    }

    bool parsed = false;
    sim::Game game;

private:
    // Every loading page and animation over: PoppitSim.exe's own clock runs
    // past them while the driver waits on each screen.
    void Settle() {
        for (int i = 0; i < 4; ++i) game.Tick(now_ += 2000);
    }
    uint32_t now_ = 0;
};

// The whole screen, as the X server shows it, into a PNG (path Z:\...).
bool SaveScreen(const std::string& path) {
    std::string unixPath = path.substr(path.rfind(':') + 1);
    for (char& c : unixPath)
        if (c == '\\') c = '/';
    return RunUnix("Z:\\usr\\bin\\import -window root " + unixPath);
}

// The folder of this test program, where its output goes.
std::string OutputFolder() {
    char exe[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    std::string folder(exe);
    folder = folder.substr(0, folder.rfind('\\')) + "\\learn-look-output";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

HWND LearnLookDialog(DWORD process) {
    HWND found = nullptr;
    for (HWND w = FindWindowA("#32770", "Learn the game's look"); w; w = FindWindowExA(nullptr, w, "#32770", "Learn the game's look")) {
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        if (pid == process && IsWindowVisible(w)) found = w;
    }
    return found;
}

TEST(EndToEndLearnLook, ThePlayerTeachesTheLookByHandAndZamforPlaysWithIt) {
    Twin twin;
    ASSERT_TRUE(twin.parsed);
    sim::PoppitSim game{kTaughtGame};
    ASSERT_NE(game.page, nullptr);
    ASSERT_TRUE(game.RecordHas("\"event\":\"game-start\""));
    ZamforProcess zamfor{kQuickSettings};
    ASSERT_TRUE(zamfor.Start());
    // The player moves Zamfor off the game, which it does not know yet.
    RECT frame{};
    GetWindowRect(game.frame, &frame);
    SetWindowPos(zamfor.window, nullptr, frame.right + 20, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ClickScreen(POINT{(frame.left + frame.right) / 2,
                      frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
    std::string status;
    EXPECT_TRUE(WaitFor([&] {
        Pause(2000);
        status = Pane(zamfor.SaveBugReport(), kStatusPane);
        return status.find("Game not recognised: Options > Learn the game's look") != std::string::npos;
    }, 40000)) << status;

    // Options > Learn the game's look...
    PostMessageA(zamfor.window, WM_COMMAND, MAKEWPARAM(ID_LEARN_LOOK, 0), 0);
    HWND dialog = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (dialog = LearnLookDialog(zamfor.pi.dwProcessId)) != nullptr; }, 10000));
    const std::string recordBefore = ReadAll(game.record);

    // Two games by hand, a second to look at each screen before its click:
    // the first ends with balloons left, the second cleared.
    int pops = 0, buttons = 0;
    const auto click = [&](Point page) {
        POINT s{page.x, page.y};
        ClientToScreen(game.page, &s);
        ClickScreen(s);
        twin.Click(page);
    };
    // The end's pop-up or button, the score panel, Play Again, a CONTINUE page.
    const auto onToTheNextBoard = [&] {
        for (Point p; (p = twin.Button()).x >= 0;) {
            Pause(1000);
            click(p);
            ++buttons;
            if (twin.game.CurrentScreen() != sim::Screen::Board) Pause(1300);  // the loading page
        }
        Pause(1500);
    };
    Pause(1000);
    for (Point p; (p = twin.Group()).x >= 0; ++pops) {
        click(p);
        Pause(300);
    }
    ASSERT_EQ(twin.game.CurrentScreen(), sim::Screen::BoardEnd);
    onToTheNextBoard();
    ASSERT_EQ(twin.game.GameNumber(), 2);
    const std::vector<sim::Cell> clearing = twin.ClearingPops();
    ASSERT_FALSE(clearing.empty());
    for (const sim::Cell& cell : clearing) {
        click(twin.At(cell));
        ++pops;
        Pause(300);
    }
    ASSERT_EQ(twin.game.CurrentScreen(), sim::Screen::BoardCleared);
    onToTheNextBoard();
    ASSERT_EQ(twin.game.CurrentScreen(), sim::Screen::Board);
    ASSERT_EQ(twin.game.GameNumber(), 3);

    const std::string shot = OutputFolder() + "\\learn-look-dialog.png";
    EXPECT_TRUE(SaveScreen(shot)) << shot;
    // Every press while learning was the driver's: the game's record holds
    // as many pops and buttons as it made, and nothing that hit nothing.
    const std::string taught = ReadAll(game.record).substr(recordBefore.size());
    EXPECT_EQ(CountEvents(taught, "pop"), pops) << taught;
    EXPECT_EQ(CountEvents(taught, "button"), buttons) << taught;
    EXPECT_EQ(CountEvents(taught, "miss"), 0) << taught;
    EXPECT_EQ(CountEvents(taught, "zoom"), 0) << taught;

    // Save.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_LEARN_SAVE, BN_CLICKED), LPARAM(GetDlgItem(dialog, IDC_LEARN_SAVE)));
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }, 10000));
    EXPECT_TRUE(HoldsLookFile(zamfor.dir + "\\look"));
    // What was saved, kept beside the screenshot.
    for (const std::string& name : LookFileNames())
        CopyFileA((zamfor.dir + "\\look\\" + name).c_str(), (OutputFolder() + "\\" + name).c_str(), FALSE);
    // Zamfor knows the game now: the board shows in its window.
    ASSERT_TRUE(WaitForBoardShown(zamfor.window, 30000)) << "status: " << Pane(zamfor.SaveBugReport(), kStatusPane);

    // AutoPlay: the third game and a fourth, with nothing missed.
    const int popsBefore = CountEvents(ReadAll(game.record), "pop");
    ClickControl(GetDlgItem(zamfor.window, kAutoPlayButton));
    ASSERT_TRUE(WaitFor([&] { return CountEvents(ReadAll(game.record), "pop") > popsBefore; }, 20000))
        << "status: " << Pane(zamfor.SaveBugReport(), kStatusPane);
    ASSERT_TRUE(WaitFor([&] { return CountEvents(ReadAll(game.record), "game-start") >= 5; }, 400000))
        << ReadAll(game.record);
    ASSERT_TRUE(StopAutoPlay(zamfor.window));
    const std::string record = ReadAll(game.record);
    EXPECT_GE(CountEvents(record, "game-over"), 4);
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
    EXPECT_EQ(CountEvents(record, "powerup-missed"), 0) << record;
}

}  // namespace
}  // namespace zamfor::e2e
