#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/Bmp.h"
#include "platform/PixelImage.h"
#include "RunTool.h"


namespace {

std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text;
    return path;
}

const char* kOnePair =
    "112345.........\n..3412.........\n...............\n...............\n...............\n"
    "...............\n...............\n...............\n...............\n...............\n";

TEST(ZamforTool, SolveNamesTheMove) {
    const std::string file = WriteFile("pair.txt", kOnePair);
    Result r = RunTool("solve " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "pop 0 0\n");
    r = RunTool("solve --json --numbersolve 0 " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{\"move\": [0, 0], \"group\": 2}\n");
}

TEST(ZamforTool, SolveSaysNoneWithoutAGroup) {
    std::string text = "123451234512345\n";
    for (int i = 0; i < 9; ++i) text += "...............\n";
    const std::string file = WriteFile("none.txt", text);
    Result r = RunTool("solve " + file);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "none\n");
    r = RunTool("solve --json " + file);
    EXPECT_EQ(r.out, "{\"move\": null, \"group\": 0}\n");
}

TEST(ZamforTool, BadInputExitsWithStatus2) {
    const std::string bad = WriteFile("bad.txt", "112345.........\n1234\n");
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"solve " + bad, "line 2: expected 15 cells, got 4"},
        {"solve /nonexistent/board.txt", "cannot read /nonexistent/board.txt"},
        {"solve", "solve needs a board file"},
        {"solve --numbersolve 3 " + bad, "--numbersolve is 0, 1 or 2"},
        {"bench-solver --file " + bad, "line 2: expected 15 cells, got 4"},
        {"bench-solver --boards x", "--boards expects an integer"},
        {"bench-solver --boards 99999999999", "--boards is 1 to 100000"},
        {"bench --boards 0", "--boards is 1 to 1000"},
        {"frobnicate", "unknown command"},
        {"read", "name the screenshot"},
        {"read /no/such/picture.png", "cannot read the picture"},
        {"read a.png b.png", "one picture at a time"},
        {"play --games 0", "--games is 1 to 10000"},
        {"play --speed 11", "--speed 1..10"},
        {"play --noise", "--noise"},
        {"play --fast", "unknown or incomplete option --fast"},
        {"play --scale 250", "--scale takes a whole percentage from 100 to 200"},
        {"play --noise 256", "--noise takes 0 to 255"},
        {"render --screen board --scale 99 --out x.png", "--scale takes a whole percentage from 100 to 200"},
        {"render --screen board --before-overlay --out x.png", "--before-overlay draws board-end or board-cleared"},
        {"play --ms-per-move 30 --playouts-per-move 2000", "exclude each other"},
        {"bench-solver --ms-per-move 30 --playouts-per-move 2000", "exclude each other"},
        {"bench-solver --playouts-per-move -1", "--playouts-per-move 0..10000000"},
        {"bench-solver --playout-share 101", "--playout-share 0..100"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

// The game on the second monitor, left of the primary at 150 %, and at other
// scales and zooms, stretched or sharp: whole games, nothing misread or
// misclicked. A zoom of 110 % is reset to 100 %, where the game ends on the
// panel screen that the pictures must match exactly. A thick window frame
// puts the page off the window corner's pixel grid.
TEST(ZamforTool, PlayPlaysAtAnyScaleAndOnTheSecondMonitor) {
    for (const char* options : {"--monitor second --seed 2", "--scale 175 --shifted --seed 3",
                                "--scale 125 --stretched --noise 4 --seed 4", "--zoom 110 --scale 150 --seed 6",
                                "--zoom 110 --seed 7", "--scale 150 --frame 13 --seed 5"}) {
        const Result r = RunTool(std::string("play --games 1 --playouts-per-move 300 --json ") + options);
        ASSERT_EQ(r.status, 0) << options << ": " << r.out;
        const std::string json = r.out.substr(r.out.rfind("{\"games\""));
        EXPECT_NE(json.find("\"games\": 1,"), std::string::npos) << options << ": " << json;
        EXPECT_NE(json.find("\"misclicks\": 0,"), std::string::npos) << options << ": " << json;
        EXPECT_NE(json.find("\"misreads\": 0,"), std::string::npos) << options << ": " << json;
        EXPECT_NE(json.find("\"games_counted\": 1,"), std::string::npos) << options << ": " << json;
    }
}

TEST(ZamforTool, PlayPlaysWholeGamesAndReportsTheGamesRecord) {
    // Short searches keep it quick; the board is shifted and noisy so the reader's variants are played too.
    // Searches counted in playouts give the same games on every run: the record says so. The first game
    // ends with its last balloons in the first column, where the shifted layout's highlights are cut.
    const std::string command = "play --games 2 --seed 1 --noise 4 --shifted --playouts-per-move 300 --json";
    const Result r = RunTool(command);
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string json = r.out.substr(r.out.rfind("{\"games\""));
    // The display at 100 % is the usual one, and the record file is the game's own record.
    const std::string recordFile = ::testing::TempDir() + "play-record.jsonl";
    std::remove(recordFile.c_str());
    const Result again = RunTool(command + " --scale 100 --record " + recordFile);
    ASSERT_EQ(again.status, 0) << again.out;
    std::ifstream recordIn(recordFile);
    int gamesOver = 0, lines = 0;
    for (std::string line; std::getline(recordIn, line); ++lines)
        gamesOver += line.find("\"event\":\"game-over\"") != std::string::npos;
    EXPECT_EQ(gamesOver, 2);
    EXPECT_GT(lines, 100);
    const std::string jsonAgain = again.out.substr(again.out.rfind("{\"games\""));
    EXPECT_EQ(json.substr(0, json.find("\"seconds\"")), jsonAgain.substr(0, jsonAgain.find("\"seconds\"")));
    EXPECT_NE(json.find("\"record\": \""), std::string::npos) << json;
    EXPECT_NE(json.find("\"games\": 2,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"misclicks\": 0,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"misreads\": 0,"), std::string::npos) << json;
    EXPECT_NE(json.find("\"games_counted\": 2,"), std::string::npos) << json;
    // Zamfor's count of perfect games is the game's count of cleared boards.
    const size_t cleared = json.find("\"cleared\": ") + 11;
    const size_t perfect = json.find("\"perfect_counted\": ") + 19;
    EXPECT_EQ(json.substr(cleared, 1), json.substr(perfect, 1)) << json;
    EXPECT_NE(r.out.find("game 2 of 2:"), std::string::npos) << "progress is shown";
}

TEST(ZamforTool, BenchSolverPlaysBoardsToTheEnd) {
    const std::string file = WriteFile("bench.txt", std::string(kOnePair) + "\n" + kOnePair);
    // Searches counted in playouts: the same moves on every run.
    const Result r = RunTool("bench-solver --file " + file + " --playouts-per-move 300 --json");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string last = r.out.substr(r.out.rfind('{'));
    EXPECT_NE(last.find("\"boards\": 2, \"cleared\": 0, \"le5\": 0, \"mean_left\": 8.000"), std::string::npos) << last;
    EXPECT_NE(last.find("\"playouts_per_second\""), std::string::npos);
    EXPECT_NE(last.find("\"median_ms_per_move\""), std::string::npos);
    EXPECT_NE(last.find("\"cleared_by_playouts\": 0, \"cleared_by_nested\": 0"), std::string::npos) << last;
}

// The signature part of the bench line, before the machine's own speed.
std::string Signature(const Result& r) {
    EXPECT_EQ(r.status, 0) << r.out;
    int boards = 0, moves = 0, left = 0, end = 0;
    char hash[17] = {};
    double speed = 0;
    const int fields = std::sscanf(r.out.c_str(), "bench: boards %d, moves %d, left %d, hash %16[0-9a-f] | playouts/s %lf\n%n",
                                   &boards, &moves, &left, hash, &speed, &end);
    EXPECT_EQ(fields, 5) << r.out;
    EXPECT_EQ(size_t(end), r.out.size()) << r.out;
    EXPECT_EQ(boards, 1);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(std::string(hash).size(), 16u) << r.out;
    return r.out.substr(0, r.out.find(" | "));
}

TEST(ZamforTool, BenchSignatureRepeatsAndFollowsTheSeed) {
    const std::string first = Signature(RunTool("bench --boards 1"));
    EXPECT_EQ(Signature(RunTool("bench --boards 1")), first);
    EXPECT_NE(Signature(RunTool("bench --boards 1 --seed 2")), first);
}

TEST(ZamforTool, ReadSeesTheBoardOfARenderedScreen) {
    const std::string dir = ::testing::TempDir();
    // A screenshot of a display at 150 % is read as it is, and says so.
    struct Case {
        const char* render;
        const char* expect;
        const char* scale;
    } cases[] = {
        {"--screen board --seed 11 --window", "screen board\n", "scale 100\n"},
        {"--screen board --seed 12 --shifted", "screen board\n", "scale 100\n"},
        {"--screen board --seed 13 --scale 150 --page 1272x900 --window", "screen board\n", "scale 150\n"},
        {"--screen panel --window", "no board: the picture shows no board but the game's panel screen", "scale 100\n"},
    };
    for (const Case& c : cases) {
        const Result rendered = RunTool(std::string("render ") + c.render + " --truth " + dir + "truth.txt --out " + dir +
                                        "shot.png");
        ASSERT_EQ(rendered.status, 0) << rendered.out;
        const Result r = RunTool("read " + dir + "shot.png");
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.expect), std::string::npos) << c.render << ": " << r.out;
        EXPECT_NE(r.out.find(c.scale), std::string::npos) << c.render << ": " << r.out;
        std::ifstream truthFile(dir + "truth.txt");
        std::string truth((std::istreambuf_iterator<char>(truthFile)), std::istreambuf_iterator<char>());
        truth = truth.substr(truth.find('\n') + 1);  // after "screen NAME"
        if (std::string(c.expect) == "screen board\n") {
            EXPECT_NE(r.out.find(truth), std::string::npos) << r.out;
        }
    }
    // A picture without the game, the site's page without it, and a layout file without cells, are
    // told in a player's words.
    ASSERT_TRUE(zamfor::WriteBmpFile(dir + "blank.bmp", zamfor::PixelImage(900, 700)));
    Result r = RunTool("read " + dir + "blank.bmp");
    EXPECT_NE(r.out.find("no board: the game was not found in the picture"), std::string::npos) << r.out;
    ASSERT_EQ(RunTool("render --screen home-only --out " + dir + "home.png").status, 0);
    r = RunTool("read " + dir + "home.png");
    EXPECT_NE(r.out.find("screen icon-only\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("no board: the picture shows no board but the game's icon-only screen"), std::string::npos)
        << r.out;
    ASSERT_EQ(RunTool("render --screen board --out " + dir + "board.png").status, 0);
    r = RunTool("read --json --bps /dev/null " + dir + "board.png");
    EXPECT_NE(r.out.find("\"board\": null"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("the cell layout file is unusable"), std::string::npos) << r.out;
}

}  // namespace
