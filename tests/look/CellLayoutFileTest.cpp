#include "look/CellLayoutFile.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>
#include "BuildPaths.h"

namespace zamfor {
namespace {

std::vector<Rect> Parse(const std::string& text) {
    std::istringstream in(text);
    return ParseCellLayout(in);
}

TEST(CellLayoutFile, ReadsRectanglesAsTheGameFileWritesThem) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Rect> expected;
    } cases[] = {
        {"two on a line", "{12,8,30,26},{47,8,65,26}\n", {{12, 8, 30, 26}, {47, 8, 65, 26}}},
        {"zero does not count and leftovers are dropped", "{0,5,20,25}\n", {}},
        {"leftovers do not carry into the next line", "{1,2,3}\n{4,5,6,7}\n", {{4, 5, 6, 7}}},
        {"negative values do not count", "{-3,1,2,3,4}\n", {{1, 2, 3, 4}}},
        {"spaces, signs and trailing junk", "{ +5, 6px ,7 ,8}\r\n", {{5, 6, 7, 8}}},
        {"tokens without digits are 0", "{a,1,b,2,3,4}", {{1, 2, 3, 4}}},
        {"last line without a line end", "{1,1,9,9}\n{2,2,8,8}", {{1, 1, 9, 9}, {2, 2, 8, 8}}},
        {"empty file", "", {}},
        {"binary noise", std::string("\0\xff{\x01,\x80}\n\n", 10), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.expected) << c.name;
}

TEST(CellLayoutFile, AFileWithFiveRectanglesOnALineGivesFive) {
    EXPECT_EQ(Parse("{1,1,2,2},{3,3,4,4},{5,5,6,6},{7,7,8,8},{9,9,10,10}\n").size(), 5u);
}

TEST(CellLayoutFile, AbsurdNumbersMakeTheFileUnusableWithoutOverflow) {
    EXPECT_TRUE(Parse("{1,2,3,4}\n{99999999999999999999999999,1,2,3}\n").empty());
    EXPECT_TRUE(Parse("{1,2,3,100001}\n").empty());
    EXPECT_EQ(Parse("{1,2,3,100000}\n"), (std::vector<Rect>{{1, 2, 3, 100000}}));
    // Hugely negative values simply do not count.
    EXPECT_EQ(Parse("{-99999999999999999999,1,2,3,4}\n"), (std::vector<Rect>{{1, 2, 3, 4}}));
}

TEST(CellLayoutFile, AHugeFileIsReadOnlyAsFarAsALayoutCouldGo) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "{1,2,3,4}\n";
    EXPECT_EQ(Parse(text).size(), 151u);  // enough to know it is no board's layout
    // One endless line is read in pieces, never held whole.
    const std::string endless(5'000'000, ',');
    EXPECT_TRUE(Parse(endless).empty());
}

TEST(CellLayoutFile, AMissingFileGivesNothing) {
    EXPECT_TRUE(LoadCellLayout("/no/such/folder/bps.txt").empty());
    EXPECT_TRUE(LoadCellLayout("").empty());
}

TEST(CellLayoutFile, TheShippedFileHoldsTheWholeBoard) {
    const std::vector<Rect> rects = LoadCellLayout(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt");
    ASSERT_EQ(rects.size(), 150u);
    for (const Rect& r : rects) EXPECT_TRUE(r.left < r.right && r.top < r.bottom);
}

}  // namespace
}  // namespace zamfor
