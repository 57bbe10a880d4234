// The player teaches Zamfor.exe the game's look: the game in an art style
// Zamfor's pictures do not know, one game played by hand while Zamfor
// watches, Save, and then Zamfor plays with what it learnt.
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

namespace zamfor::e2e {
namespace {

using sim::ReadAll;

// Seed 12 gives a CONTINUE page after the first Play Again and none after the
// next two: the learning game shows every screen, the games Zamfor plays
// after it only screens it was shown. Each screen loads at once, so that
// what the record holds follows the clicks alone.
constexpr char kTaughtGame[] = "--art 2 --pos 40,20 --seed 12 --interstitials 35 --rise 0 --button-delay 0 --loading 1200";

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
        return cell ? sim::BodyCentre(game.Cells(), cell->row, cell->col, false) : Point{-1, -1};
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

    // One game by hand, a second to look at each screen before its click.
    int pops = 0, buttons = 0;
    const auto click = [&](Point page) {
        POINT s{page.x, page.y};
        ClientToScreen(game.page, &s);
        ClickScreen(s);
        twin.Click(page);
    };
    Pause(1000);
    for (Point p; (p = twin.Group()).x >= 0 && pops < 200; ++pops) {
        click(p);
        Pause(300);
    }
    // The end's pop-up, the score panel, Play Again, the CONTINUE page.
    for (Point p; (p = twin.Button()).x >= 0 && buttons < 6; ++buttons) {
        Pause(1000);
        click(p);
        if (twin.game.CurrentScreen() != sim::Screen::Board) Pause(1300);  // the loading page
    }
    ASSERT_EQ(twin.game.CurrentScreen(), sim::Screen::Board);
    ASSERT_EQ(twin.game.GameNumber(), 2);
    Pause(1500);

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

    // AutoPlay: the second game and a third, with nothing missed.
    ASSERT_TRUE(PressAutoPlay(zamfor.window, game)) << "status: " << Pane(zamfor.SaveBugReport(), kStatusPane);
    ASSERT_TRUE(WaitFor([&] { return CountEvents(ReadAll(game.record), "game-start") >= 4; }, 400000))
        << ReadAll(game.record);
    ASSERT_TRUE(StopAutoPlay(zamfor.window));
    const std::string record = ReadAll(game.record);
    EXPECT_GE(CountEvents(record, "game-over"), 3);
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
    EXPECT_EQ(CountEvents(record, "powerup-missed"), 0) << record;
}

}  // namespace
}  // namespace zamfor::e2e
