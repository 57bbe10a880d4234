// The demo's driver: PoppitSim.exe and Zamfor.exe side by side, AutoPlay
// pressed as a user presses it, a number of whole games played; then what
// was played, from the game's own record, and pictures of both windows.
//   zamfor-demo-driver OUTDIR [GAMES] [SEED] [PLAYSPEED] [POPPITSIM OPTIONS...]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Driver.h"

namespace zamfor::e2e {
namespace {

using sim::ReadAll;

// A number field of one record line ("left":12), or -1.
int Field(const std::string& line, const char* name) {
    const std::string key = std::string("\"") + name + "\":";
    const size_t at = line.find(key);
    return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size());
}

int Run(const std::string& out, int games, const std::string& seed, int speed, const std::string& simOptions) {
    // A process that has made no window of its own reads a blank screen.
    const HWND self = CreateWindowExA(0, "STATIC", "driver", WS_POPUP | WS_VISIBLE, 1279, 1023, 1, 1, nullptr, nullptr,
                                      nullptr, nullptr);
    sim::PoppitSim game("--pos 40,20 --seed " + seed + " --zoom 110" + simOptions);
    if (!game.page || !game.RecordHas("\"event\":\"game-start\"")) {
        std::printf("PoppitSim.exe did not start\n");
        return 1;
    }
    std::string settings = kQuickSettings;
    settings.replace(settings.find("AlwaysHint:=0"), 13, "AlwaysHint:=1");
    settings.replace(settings.find("PlaySpeed:=1"), 12, "PlaySpeed:=" + std::to_string(speed));
    ZamforProcess zamfor(settings);
    if (!zamfor.Start()) {
        std::printf("Zamfor.exe did not start\n");
        return 1;
    }
    // Both windows stay where they opened: Zamfor's over the game's corner
    // until it steps aside.
    Pause(2000);
    SaveScreenshot(game.frame, out + "\\poppitsim-start.png");
    SaveScreenshot(zamfor.window, out + "\\zamfor-start.png");
    std::printf("the game shown at 110 %%; the user brings it to the front\n");
    if (!BringGameToFrontAndWaitForFit(game, 60000)) {
        std::printf("Zamfor did not fit the game's page; foreground is the game: %s\n",
                    GetForegroundWindow() == game.frame ? "yes" : "no");
        return 1;
    }
    if (!WaitForBoardShown(zamfor.window, 30000)) std::printf("Zamfor shows no board\n");
    // What Zamfor holds, from its own bug report, as a user would send it.
    std::printf("Zamfor.exe at the start: %s\n",
                ReportValue(zamfor.SaveBugReport(), "Process").value_or("(missing)").c_str());

    std::printf("pressing AutoPlay; playing %d games\n", games);
    std::fflush(stdout);
    const DWORD start = GetTickCount();
    if (!PressAutoPlay(zamfor.window, game)) std::printf("AutoPlay did not start\n");
    bool shot = false;
    int reported = 0;
    const bool played = WaitFor([&] {
        const int begun = CountEvents(ReadAll(game.record), "game-start");
        if (begun > reported + 1) {
            reported = begun - 1;
            std::printf("  %d games over after %.0f s\n", reported, (GetTickCount() - start) / 1000.0);
            std::fflush(stdout);
        }
        // Mid-game in the second game: both windows at work.
        if (!shot && begun >= 2 && CountEvents(ReadAll(game.record), "pop") > 0) {
            Pause(3000);
            shot = SaveScreenshot(game.frame, out + "\\poppitsim.png") &&
                   SaveScreenshot(zamfor.window, out + "\\zamfor.png");
        }
        return begun > games;
    }, DWORD(games) * 300000);
    StopAutoPlay(zamfor.window);
    const DWORD elapsed = GetTickCount() - start;
    Pause(1000);
    SaveScreenshot(game.frame, out + "\\poppitsim-end.png");
    SaveScreenshot(zamfor.window, out + "\\zamfor-end.png");

    const std::string record = ReadAll(game.record);
    CopyFileA(game.record.c_str(), (out + "\\record.jsonl").c_str(), FALSE);
    int over = 0, cleared = 0;
    std::string lefts;
    size_t lineStart = 0;
    while (lineStart < record.size()) {
        size_t end = record.find('\n', lineStart);
        if (end == std::string::npos) end = record.size();
        const std::string line = record.substr(lineStart, end - lineStart);
        if (line.find("\"event\":\"game-over\"") != std::string::npos) {
            ++over;
            lefts += (lefts.empty() ? "" : ", ") + std::to_string(Field(line, "left"));
        }
        cleared += line.find("\"event\":\"board-cleared\"") != std::string::npos;
        lineStart = end + 1;
    }
    const int misses = CountEvents(record, "miss");
    std::printf("played in %.1f s: games %d, cleared %d, balloons left %s, misclicks %d, "
                "clicks on lone balloons %d, powerups dropped on nothing %d, pops %d\n",
                elapsed / 1000.0, over, cleared, lefts.empty() ? "-" : lefts.c_str(), misses,
                CountEvents(record, "dud"), CountEvents(record, "powerup-missed"), CountEvents(record, "pop"));
    RECT page{};
    GetClientRect(game.page, &page);
    std::printf("the game's page area: %ld x %ld, zoom reset: %s\n", page.right, page.bottom,
                record.find("\"event\":\"zoom\",\"zoom\":100") != std::string::npos ? "yes" : "no");

    const std::string report = zamfor.SaveBugReport();
    std::printf("Zamfor.exe at the end: %s\n", ReportValue(report, "Process").value_or("(missing)").c_str());
    std::printf("Zamfor's panes: %s | %s | %s\n", Pane(report, kStatusPane).c_str(), Pane(report, kGamesPane).c_str(),
                Pane(report, kPerfectPane).c_str());
    if (!report.empty()) {
        if (FILE* f = std::fopen((out + "\\zamfor-report.txt").c_str(), "wb")) {
            std::fputs(report.c_str(), f);
            std::fclose(f);
        }
    }

    PostMessageA(zamfor.window, WM_CLOSE, 0, 0);
    const bool ended = zamfor.Exited(10000);
    std::printf("Zamfor closed: %s\n", ended ? "yes" : "no");
    const bool agree = Pane(report, kGamesPane) == "Games: " + std::to_string(over) &&
                       Pane(report, kPerfectPane) == "Perfect: " + std::to_string(cleared);
    DestroyWindow(self);
    return played && misses == 0 && agree && ended ? 0 : 1;
}

}  // namespace
}  // namespace zamfor::e2e

int main(int argc, char** argv) {
    if (argc < 2) {
        std::printf("usage: zamfor-demo-driver OUTDIR [GAMES] [SEED] [PLAYSPEED] [POPPITSIM OPTIONS...]\n");
        return 2;
    }
    const int games = argc > 2 ? std::atoi(argv[2]) : 3;
    // Speed 3 steps in 903 ms, longer than the game takes to load the
    // screen after a button: no button is clicked twice.
    const int speed = argc > 4 ? std::atoi(argv[4]) : 3;
    std::string simOptions;
    for (int i = 5; i < argc; ++i) simOptions += std::string(" ") + argv[i];
    return zamfor::e2e::Run(argv[1], games > 0 ? games : 3, argc > 3 ? argv[3] : "7",
                            speed >= 1 && speed <= 10 ? speed : 3, simOptions);
}
