// The game's look taken from screenshots as a player would take it: the
// screens rendered, the pictures that nothing fixes marked where the
// simulated page draws them, the look captured, then read and played with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunTool.h"
#include "sim/Assets.h"
#include "sim/Screen.h"

namespace {

// The number after label in a tool's output; -1 when it is not there.
int NumberAfter(const std::string& out, const std::string& label) {
    const size_t at = out.find(label);
    return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + label.size());
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The pictures the capture takes from a full board by itself.
bool TakenFromTheBoard(int id) { return id == 169 || id == 168 || id == 243 || id == 242 || id == 183 || id == 184; }

// Every screen of an art style rendered into dir, each with the marks a
// player would set: the middle of every picture the board does not fix, where
// the page draws it (both styles draw each picture at the same place).
std::string CaptureArgs(const std::string& dir, int art) {
    std::string args;
    for (zamfor::sim::Screen screen : zamfor::sim::kAllScreens) {
        const std::string shot = dir + zamfor::sim::ScreenName(screen) + ".png";
        EXPECT_EQ(RunTool("render --art " + std::to_string(art) + " --screen " + zamfor::sim::ScreenName(screen) +
                          " --out " + shot)
                      .status,
                  0);
        args += " " + shot;
        for (const zamfor::sim::ReferenceCut& cut : zamfor::sim::kReferenceCuts)
            if (cut.screen == screen && !TakenFromTheBoard(cut.id))
                args += " --mark " + std::to_string(cut.id) + "=" + std::to_string(cut.rect.left + (cut.rect.right - cut.rect.left + 1) / 2) +
                        "," + std::to_string(cut.rect.top + (cut.rect.bottom - cut.rect.top + 1) / 2);
    }
    return args;
}

// Each board rendered is read with the look exactly as it is.
void ExpectBoardsReadRight(const std::string& dir, const std::string& look, const std::vector<std::string>& renders) {
    for (const std::string& render : renders) {
        SCOPED_TRACE(render);
        ASSERT_EQ(RunTool("render " + render + " --truth " + dir + "truth.txt --out " + dir + "read.png").status, 0);
        const Result r = RunTool("read --look " + look + " " + dir + "read.png");
        EXPECT_EQ(r.status, 0) << r.out;
        std::string truth = ReadText(dir + "truth.txt");
        truth = truth.substr(truth.find('\n') + 1);  // after "screen NAME"
        EXPECT_NE(r.out.find("screen board\n"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(truth), std::string::npos) << r.out << "\nwanted\n" << truth;
    }
}

TEST(LookCapture, FromFirstStyleScreenshotsALookEqualInUseToTheShippedOne) {
    const std::string dir = ::testing::TempDir() + "first-style-";
    const std::string look = dir + "look";
    const Result captured = RunTool("look capture" + CaptureArgs(dir, 1) + " --out " + look);
    ASSERT_EQ(captured.status, 0) << captured.out;
    EXPECT_EQ(captured.out.find("not trusted"), std::string::npos) << captured.out;
    // One board shows one triangle; the other three variants stay built in.
    EXPECT_NE(captured.out.find("missing triangle (2nd variant) (168)\nmissing triangle (3rd variant) (243)\n"
                                "missing triangle (4th variant) (242)\nwritten "),
              std::string::npos)
        << captured.out;
    EXPECT_EQ(ReadText(look + "/bps.txt"), ReadText(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt"));

    ExpectBoardsReadRight(dir, look,
                          {"--screen board --seed 11", "--screen board --seed 12 --shifted",
                           "--screen board --seed 14 --moves 25", "--screen board --seed 15 --moves 30 --shifted",
                           "--screen board --seed 13 --scale 150 --page 1272x900 --window",
                           "--screen board --seed 16 --moves 20 --scale 150 --page 1272x900 --window"});

    const Result played = RunTool("play --games 2 --seed 5 --interstitials 100 --look " + look);
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("games played 2,"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("misclicks 0, misreads 0 of"), std::string::npos) << played.out;
}

TEST(LookCapture, FromSecondStyleScreenshotsTheSecondStyleIsReadAndPlayed) {
    const std::string dir = ::testing::TempDir() + "second-style-";
    // The shipped pictures do not know it: nothing found, nothing clicked.
    ASSERT_EQ(RunTool("render --art 2 --screen board --out " + dir + "plain.png").status, 0);
    Result r = RunTool("read " + dir + "plain.png");
    EXPECT_NE(r.out.find("no board: the game was not found in the picture"), std::string::npos) << r.out;
    r = RunTool("play --art 2 --games 1 --seed 5");
    EXPECT_NE(r.out.find("Zamfor did not find the game"), std::string::npos) << r.out;

    const std::string look = dir + "look";
    const Result captured = RunTool("look capture" + CaptureArgs(dir, 2) + " --out " + look);
    ASSERT_EQ(captured.status, 0) << captured.out;
    EXPECT_EQ(captured.out.find("not trusted"), std::string::npos) << captured.out;
    ExpectBoardsReadRight(dir, look,
                          {"--art 2 --screen board --seed 11", "--art 2 --screen board --seed 12 --shifted",
                           "--art 2 --screen board --seed 14 --moves 25",
                           "--art 2 --screen board --seed 15 --moves 30 --shifted",
                           "--art 2 --screen board --seed 13 --scale 150 --page 1272x900 --window",
                           "--art 2 --screen board --seed 16 --moves 20 --shifted --scale 150 --page 1272x900 --window"});
    const Result played = RunTool("play --art 2 --games 2 --seed 5 --interstitials 100 --look " + look);
    EXPECT_EQ(played.status, 0) << played.out;
    EXPECT_NE(played.out.find("games played 2,"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("misclicks 0, misreads 0 of"), std::string::npos) << played.out;
    // Its cleared board's button is of a balloon's colour, and still no balloon.
    EXPECT_EQ(NumberAfter(played.out, "\"Perfect: "), NumberAfter(played.out, "boards cleared ")) << played.out;
}

TEST(LookCapture, WhatCannotBeTrustedIsSaidAndNotWritten) {
    const std::string dir = ::testing::TempDir() + "untrusted-";
    ASSERT_EQ(RunTool("render --screen board --moves 20 --out " + dir + "mid.png").status, 0);
    ASSERT_EQ(RunTool("render --screen panel --out " + dir + "panel.png").status, 0);
    ASSERT_EQ(RunTool("render --screen board --out " + dir + "full.png").status, 0);
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        // A board with gaps gives no cell layout.
        {"look capture " + dir + "mid.png --out " + dir + "look-mid", 1,
         "not trusted the board from " + dir + "mid.png: its "},
        // A mark on one flat colour shows no picture.
        {"look capture " + dir + "panel.png --mark 239=30,300 --out " + dir + "look-flat", 1,
         "not trusted score panel's corner (239) from " + dir + "panel.png: marked at 30,300 shows one flat colour"},
        {"look capture " + dir + "panel.png --mark 239=3,3 --out " + dir + "look-edge", 1,
         "it would reach past the picture's edge"},
        {"look capture " + dir + "full.png --out " + dir + "mid.png/look", 1, "cannot be written into " + dir + "mid.png/look"},
        {"look capture --mark 239=3,3 " + dir + "panel.png --out " + dir + "x", 2, "a mark belongs to the screenshot named before it"},
        {"look capture " + dir + "panel.png --mark 100=3,3 --out " + dir + "x", 2, "--mark takes ID=X,Y"},
        {"look capture " + dir + "panel.png", 2, "--out DIR"},
    };
    for (const Case& c : cases) {
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    }
    EXPECT_FALSE(std::ifstream(dir + "look-mid/bps.txt").good());
    EXPECT_FALSE(std::ifstream(dir + "look-flat/239.bmp").good());
}

TEST(LookCapture, ReadSaysWhichFilesOfALookItRefused) {
    const std::string dir = ::testing::TempDir() + "refused-";
    ASSERT_EQ(RunTool("render --screen board --seed 3 --truth " + dir + "truth.txt --out " + dir + "board.png").status, 0);
    const std::string look = dir + "look";
    ASSERT_EQ(RunTool("look capture " + dir + "board.png --out " + look).status, 0);
    // The layout cut short by one cell, and a picture that is no picture.
    std::string cells = ReadText(look + "/bps.txt");
    cells = cells.substr(0, cells.rfind(",{")) + "\n";
    std::ofstream(look + "/bps.txt", std::ios::trunc) << cells;
    std::ofstream(look + "/169.bmp", std::ios::trunc) << "not a picture";
    const Result r = RunTool("read --look " + look + " " + dir + "board.png");
    EXPECT_NE(r.out.find(look + "/bps.txt is refused: it gives 149 cells where the board has 150; the built-in cell "
                                "layout stays."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(look + "/169.bmp is refused: it cannot be read as a 24-bit BMP picture"), std::string::npos)
        << r.out;
    // What stays built in still reads the board.
    std::string truth = ReadText(dir + "truth.txt");
    EXPECT_NE(r.out.find(truth.substr(truth.find('\n') + 1)), std::string::npos) << r.out;
}

}  // namespace
