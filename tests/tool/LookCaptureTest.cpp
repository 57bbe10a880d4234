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
#include "imaging/ImageFiles.h"
#include "look/CellLayoutFile.h"
#include "platform/Geometry.h"
#include "ShotMarks.h"
#include "BuildPaths.h"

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

// Every screen of an art style rendered into dir, each with the marks a
// player would set, the board-end and cleared screens after the board as it
// stood before them.
std::string CaptureArgs(const std::string& dir, int art) {
    std::string args;
    for (zamfor::sim::Screen screen : zamfor::sim::kAllScreens) {
        const std::string render = "render --art " + std::to_string(art) + " --screen " + zamfor::sim::ScreenName(screen);
        const std::string shot = dir + zamfor::sim::ScreenName(screen) + ".png";
        // The board a moment before its end's pop-up or button shows.
        if (zamfor::sim::ShownOverTheBoard(screen)) {
            const std::string before = dir + zamfor::sim::ScreenName(screen) + "-before.png";
            EXPECT_EQ(RunTool(render + " --before-overlay --out " + before).status, 0);
            args += " " + before;
        }
        EXPECT_EQ(RunTool(render + " --out " + shot).status, 0);
        args += " " + shot;
        for (const zamfor::LookMark& m : zamfor::sim::MarksOn(screen))
            args += " --mark " + std::to_string(m.id) + "=" + std::to_string(m.centre.x) + "," + std::to_string(m.centre.y);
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
    EXPECT_NE(captured.out.find("taken end-of-game pop-up's top edge (229): from " + dir + "board-end.png, where it differs from " +
                                dir + "board-end-before.png\n"),
              std::string::npos)
        << captured.out;
    EXPECT_NE(captured.out.find("taken cleared board's button (181): from " + dir + "board-cleared.png, where it differs from"),
              std::string::npos)
        << captured.out;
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

    // The check finds each picture on its own screen, with its margin.
    Result checked = RunTool("look check " + look + " " + dir + "board.png " + dir + "panel.png");
    EXPECT_EQ(checked.status, 0) << checked.out;
    EXPECT_NE(checked.out.find(dir + "board.png: screen board, scale 100\n  triangle (1st variant) (169) found at 600,560, margin "),
              std::string::npos)
        << checked.out;
    EXPECT_NE(checked.out.find("  layout primary, cells read:\n"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find(dir + "panel.png: screen panel, scale 100\n  score panel's corner (239) found at 260,470"),
              std::string::npos)
        << checked.out;
    // A panel corner cut from the board's triangle takes the board for the panel.
    ASSERT_EQ(RunTool("look capture " + dir + "board.png --mark 239=600,560 --out " + dir + "confused").status, 0);
    checked = RunTool("look check " + dir + "confused " + dir + "board.png");
    EXPECT_EQ(checked.status, 1) << checked.out;
    EXPECT_NE(checked.out.find("CONFLICT: it belongs to another screen"), std::string::npos) << checked.out;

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
    // At 150 % the board's lattice and field are taken as at 100 %; its
    // pictures, softened there, are not.
    ASSERT_EQ(RunTool("render --art 2 --screen board --scale 150 --page 1272x900 --out " + dir + "board150.png").status, 0);
    const Result scaled = RunTool("look capture " + dir + "board150.png --out " + dir + "look150");
    EXPECT_EQ(scaled.status, 0) << scaled.out;
    EXPECT_NE(scaled.out.find("scale 150\ntaken cell layout: "), std::string::npos) << scaled.out;
    EXPECT_NE(scaled.out.find("not trusted triangle (1st variant) (169) from " + dir +
                              "board150.png: the screenshot shows the page at 150 %, where its pixels come back softened"),
              std::string::npos)
        << scaled.out;
    const std::vector<zamfor::Rect> at100 = zamfor::LoadCellLayout(look + "/bps.txt");
    const std::vector<zamfor::Rect> at150 = zamfor::LoadCellLayout(dir + "look150/bps.txt");
    ASSERT_EQ(at150.size(), at100.size());
    for (size_t k = 0; k < at100.size(); ++k) {
        const zamfor::Point a = zamfor::RectCentre(at100[k]), b = zamfor::RectCentre(at150[k]);
        EXPECT_LE(std::abs(a.x - b.x), 1) << k;
        EXPECT_LE(std::abs(a.y - b.y), 1) << k;
    }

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
    // Two browsers side by side, each showing a board.
    zamfor::PixelImage one, two;
    ASSERT_TRUE(zamfor::ReadImageFile(dir + "full.png", one));
    two = zamfor::PixelImage(2 * one.Width(), one.Height());
    two.CopyRect(one, zamfor::Rect{0, 0, one.Width() - 1, one.Height() - 1}, 0, 0);
    two.CopyRect(one, zamfor::Rect{0, 0, one.Width() - 1, one.Height() - 1}, one.Width(), 0);
    ASSERT_TRUE(zamfor::WritePngFile(dir + "two.png", two));
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"look capture " + dir + "two.png --out " + dir + "look-two", 1,
         "not trusted the board from " + dir + "two.png: two lattices of highlights show in it"},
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
