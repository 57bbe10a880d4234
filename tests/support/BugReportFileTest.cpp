#include "support/BugReportFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../settings/TempDir.h"
#include "platform/Bmp.h"

namespace zamfor {
namespace {

using testing::ReadText;
using testing::TempDir;

BugReportContext FullContext(const PixelImage* picture) {
    BugReportContext context;
    context.programVersion = "7.6";
    context.holdings = "Handles: 80, private memory: 9000 KiB";
    context.screenState = 3;
    context.anchor = {600, 560};
    context.gameWindow = "Chrome_WidgetWin_1 \"Poppit\"";
    context.snapshot = std::string(150, 'X') + std::string(25, '.');
    context.settingsText = "[SPEED]\nPlaySpeed:=4\n";
    context.boardPicture = picture;
    context.panes = {"AutoPlay...", "Games: 2", "Perfect: 1", "", "Left: 3", "00:01:05"};
    return context;
}

TEST(BugReportText, HoldsEveryFieldInCrLfLines) {
    const BugReportContext context = FullContext(nullptr);
    const std::string text = BugReportText(context, "It clicked\r\nbeside the board", "report.bmp");
    EXPECT_EQ(text,
              "Zamfor bug report\r\n\r\n"
              "Program version: 7.6\r\n"
              "Process: Handles: 80, private memory: 9000 KiB\r\n"
              "Screen state: 3\r\n"
              "Anchor: 600, 560\r\n"
              "Game window: Chrome_WidgetWin_1 \"Poppit\"\r\n"
              "Snapshot: " + context.snapshot + "\r\n"
              "Board picture: report.bmp\r\n"
              "Pane 0: AutoPlay...\r\nPane 1: Games: 2\r\nPane 2: Perfect: 1\r\nPane 3: (none)\r\n"
              "Pane 4: Left: 3\r\nPane 5: 00:01:05\r\n"
              "\r\nSettings:\r\n[SPEED]\r\nPlaySpeed:=4\r\n"
              "\r\nWhat happened:\r\nIt clicked\r\nbeside the board\r\n");
}

TEST(BugReportText, EmptyFieldsSayNone) {
    const std::string text = BugReportText(BugReportContext{}, "", "");
    for (const char* line : {"Program version: (none)\r\n", "Process: (none)\r\n", "Screen state: 0\r\n", "Anchor: 0, 0\r\n",
                             "Game window: (none)\r\n", "Snapshot: (none)\r\n", "Board picture: (none)\r\n",
                             "Settings:\r\n(none)\r\n", "What happened:\r\n(none)\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(BugReportPicturePath, TakesTheReportsNameWithBmp) {
    const struct {
        const char* report;
        const char* picture;
    } cases[] = {
        {"C:\\Games\\Zamfor-bug-report.txt", "C:\\Games\\Zamfor-bug-report.bmp"},
        {"C:\\Games\\report", "C:\\Games\\report.bmp"},
        {"C:\\My.Games\\report", "C:\\My.Games\\report.bmp"},  // a dot in a folder is no extension
        {"/tmp/a.b/report.log", "/tmp/a.b/report.bmp"},
        {"C:\\Games\\report.BMP", "C:\\Games\\report.BMP.bmp"},  // never overwrites the report
        {"report.txt", "report.bmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(BugReportPicturePath(c.report), c.picture) << c.report;
}

TEST(WriteBugReport, WritesTheReportAndThePictureWhenThereIsOne) {
    const PixelImage board(54, 46, 0x00FF8040);
    const PixelImage empty;
    const struct {
        const char* name;
        const PixelImage* picture;
        bool pictureWritten;
    } cases[] = {
        {"with picture", &board, true},
        {"no picture", nullptr, false},
        {"empty picture", &empty, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string report = dir.File("report.txt");
        const std::string picture = dir.File("report.bmp");
        ASSERT_TRUE(WriteBugReport(report, FullContext(c.picture), "typed text"));

        const std::string text = ReadText(report);
        EXPECT_NE(text.find("What happened:\r\ntyped text\r\n"), std::string::npos);
        EXPECT_NE(text.find(c.pictureWritten ? "Board picture: report.bmp\r\n" : "Board picture: (none)\r\n"),
                  std::string::npos);
        EXPECT_EQ(std::filesystem::exists(picture), c.pictureWritten);
        if (c.pictureWritten) {
            PixelImage read;
            ASSERT_TRUE(ReadBmpFile(picture, read));
            EXPECT_EQ(read.Width(), board.Width());
            EXPECT_EQ(read.Height(), board.Height());
            EXPECT_EQ(read.GetPixel(10, 20), board.GetPixel(10, 20));
        }
    }
}

TEST(WriteBugReport, FailsWithoutWritingWhereItCannot) {
    const TempDir dir;
    const PixelImage board(4, 4);
    EXPECT_FALSE(WriteBugReport("", FullContext(nullptr), "x"));
    EXPECT_FALSE(WriteBugReport(dir.File("missing/report.txt"), FullContext(&board), "x"));
    // The picture's place is taken by a folder: no report that names a picture it lacks.
    std::filesystem::create_directory(dir.File("blocked.bmp"));
    EXPECT_FALSE(WriteBugReport(dir.File("blocked.txt"), FullContext(&board), "x"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("blocked.txt")));
}

TEST(WriteBugReport, ReplacesAnEarlierReport) {
    const TempDir dir;
    const std::string report = dir.File("report.txt");
    testing::WriteText(report, std::string(10000, 'z'));
    ASSERT_TRUE(WriteBugReport(report, FullContext(nullptr), "second"));
    EXPECT_EQ(ReadText(report), BugReportText(FullContext(nullptr), "second", ""));
}

}  // namespace
}  // namespace zamfor
