// Zamfor.exe beside PoppitSim.exe on a display at 150 % (144 DPI): the page
// drawn at that scale, Zamfor aware of the monitor's density, games played
// without a click beside a balloon.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "Driver.h"

namespace zamfor::e2e {
namespace {

using sim::ReadAll;

constexpr char kDesktopKey[] = "Control Panel\\Desktop";

// The prefix's density for the processes started while it stands; the old
// value back afterwards.
class Density {
public:
    explicit Density(DWORD dpi) {
        DWORD size = sizeof old_;
        had_ = RegGetValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", RRF_RT_REG_DWORD, nullptr, &old_, &size) ==
               ERROR_SUCCESS;
        set_ = RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", REG_DWORD, &dpi, sizeof dpi) ==
               ERROR_SUCCESS;
    }
    ~Density() {
        if (had_)
            RegSetKeyValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels", REG_DWORD, &old_, sizeof old_);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, kDesktopKey, "LogPixels");
    }
    bool Set() const { return set_; }

private:
    DWORD old_ = 0;
    bool had_ = false, set_ = false;
};

TEST(EndToEndScaled, PlaysTwoGamesOnADisplayAt150Percent) {
    // Wine reads the density once, as a process starts: it is put back as soon
    // as both have started, so a run cut short leaves the shared prefix at 96.
    std::optional<Density> density(std::in_place, 144);
    ASSERT_TRUE(density->Set());
    sim::PoppitSim game{"--pos 20,20 --seed 9 --scale 150 --rise 0 --button-delay 0 --loading 200"};
    ASSERT_NE(game.page, nullptr);
    ZamforProcess zamfor{kQuickSettings};
    ASSERT_TRUE(zamfor.Start());
    density.reset();
    // The game's window must fit the screen: Wine shrinks a larger one to the
    // screen's size, and the page would no longer be the game's at 150 %.
    RECT frame{};
    GetWindowRect(game.frame, &frame);
    ASSERT_LE(frame.bottom, GetSystemMetrics(SM_CYSCREEN)) << "a screen of 1920 x 1200 (scripts/wine-env.sh)";
    ASSERT_LE(frame.right, GetSystemMetrics(SM_CXSCREEN)) << "a screen of 1920 x 1200 (scripts/wine-env.sh)";
    // Zamfor took the density: its window is the 96-DPI one at 150 %, the
    // skin's 227 x 328 client scaled.
    RECT client{};
    GetClientRect(zamfor.window, &client);
    EXPECT_EQ(client.right, 341);
    EXPECT_EQ(client.bottom, 492);
    // The user brings the game to the front.
    DWORD lastClick = 0;
    ASSERT_TRUE(WaitFor([&] {
        if (GetForegroundWindow() != game.frame && GetTickCount() - lastClick > 2000) {
            GetWindowRect(game.frame, &frame);
            ClickScreen(POINT{(frame.left + frame.right) / 2,
                              frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2});
            lastClick = GetTickCount();
        }
        return GetForegroundWindow() == game.frame;
    }, 30000));
    // Zamfor has found the game: its display shows the board.
    ASSERT_TRUE(WaitForBoardShown(zamfor.window, 60000));
    const DWORD start = GetTickCount();
    ASSERT_TRUE(PressAutoPlay(zamfor.window, game)) << "status: " << Pane(zamfor.SaveBugReport(), kStatusPane);
    // Having found the game at 150 %, Zamfor left its page at the game's size
    // at that scale.
    RECT page{};
    GetClientRect(game.page, &page);
    EXPECT_EQ(page.right, 1272);
    EXPECT_EQ(page.bottom, 900);
    ASSERT_TRUE(WaitFor([&] { return Count(ReadAll(game.record), "\"event\":\"game-start\"") >= 3; }, 400000))
        << ReadAll(game.record);
    ASSERT_TRUE(StopAutoPlay(zamfor.window));
    std::printf("three games begun in %lu ms at 150 %%\n", GetTickCount() - start);
    const std::string record = ReadAll(game.record);
    EXPECT_GE(CountEvents(record, "game-over"), 2);
    EXPECT_EQ(CountEvents(record, "miss"), 0) << record;
    EXPECT_EQ(CountEvents(record, "powerup-missed"), 0) << record;
}

}  // namespace
}  // namespace zamfor::e2e
