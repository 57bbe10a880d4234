// Zamfor.exe and the game drawn in an art style of its own: Zamfor's shipped
// pictures do not know it, a look taken from the game's screenshots does.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Driver.h"
#include "ShotMarks.h"
#include "look/LookFiles.h"
#include "lookcapture/LookCapture.h"
#include "sim/Game.h"
#include "sim/PixelBridge.h"
#include "sim/Render.h"

namespace zamfor::e2e {
namespace {

using sim::ReadAll;

constexpr char kSecondStyle[] = "--art 2 --pos 40,20 --seed 7 --rise 0 --button-delay 0 --loading 200";

// What a player's capture of the second style gives: its screens, the
// board-end and cleared screens after the board as it stood before them, the
// pictures nothing fixes marked; written into folder.
bool SaveSecondStyleLook(const std::string& folder) {
    std::vector<LookShot> shots;
    for (sim::Screen screen : sim::kAllScreens) {
        sim::SimOptions options;
        options.art = 2;
        sim::Game game(options);
        auto shot = [&] { return sim::ToPixelImage(sim::RenderViewport(game, sim::kPageWidth, sim::kPageHeight)); };
        game.ShowScreen(screen);
        // The board a moment before its end's pop-up or button shows.
        if (sim::ShownOverTheBoard(screen)) {
            game.ShowBoardAsItStands();
            shots.push_back(LookShot{"before", shot(), {}});
            game.ShowScreen(screen);
        }
        shots.push_back(LookShot{sim::ScreenName(screen), shot(), sim::MarksOn(screen)});
    }
    const LookCaptureReport report = CaptureLook(shots);
    std::string error;
    return report.refused.empty() && SaveLook(report.look, folder, error);
}

TEST(EndToEndSecondStyle, WithTheCapturedLookBesideItZamforPlaysWholeGames) {
    // Zoomed, so that the zoom Zamfor resets tells it has taken the game for one.
    sim::PoppitSim game{std::string(kSecondStyle) + " --zoom 110"};
    ASSERT_NE(game.page, nullptr);
    ZamforProcess zamfor{kQuickSettings};
    ASSERT_TRUE(SaveSecondStyleLook(zamfor.dir + "\\look"));
    ASSERT_TRUE(zamfor.Start());
    ASSERT_TRUE(BringGameToFrontAndWaitForFit(game, 60000)) << ReadAll(game.record);
    ASSERT_TRUE(WaitForBoardShown(zamfor.window, 60000));
    ASSERT_TRUE(PressAutoPlay(zamfor.window, game)) << "status: " << Pane(zamfor.SaveBugReport(), kStatusPane);
    ASSERT_TRUE(WaitFor([&] { return CountEvents(ReadAll(game.record), "game-start") >= 3; }, 400000))
        << ReadAll(game.record);
    ASSERT_TRUE(StopAutoPlay(zamfor.window));
    const std::string record = ReadAll(game.record);
    EXPECT_GE(CountEvents(record, "game-over"), 2);
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
    EXPECT_EQ(CountEvents(record, "powerup-missed"), 0) << record;
}

TEST(EndToEndSecondStyle, WithoutALookZamforFindsNoGameAndClicksNothing) {
    sim::PoppitSim game{kSecondStyle};
    ASSERT_NE(game.page, nullptr);
    ZamforProcess zamfor{kQuickSettings};
    ASSERT_TRUE(zamfor.Start());
    // The player has the game in front and presses AutoPlay.
    RECT frame{};
    GetWindowRect(game.frame, &frame);
    ClickScreen(POINT{(frame.left + frame.right) / 2,
                      frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
    Pause(8000);
    ClickControl(GetDlgItem(zamfor.window, kAutoPlayButton));
    Pause(8000);
    EXPECT_NE(Pane(zamfor.SaveBugReport(), kStatusPane).find("earching for game area"), std::string::npos)
        << Pane(zamfor.SaveBugReport(), kStatusPane);
    const std::string record = ReadAll(game.record);
    EXPECT_EQ(CountEvents(record, "pop"), 0) << record;
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
    EXPECT_EQ(CountEvents(record, "button"), 0) << record;
}

}  // namespace
}  // namespace zamfor::e2e
