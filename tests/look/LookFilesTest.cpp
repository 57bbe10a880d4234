#include "look/LookFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Bmp.h"
#include "platform/ModulePath.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

std::string Shipped(const std::string& file) { return std::string(ZAMFOR_SOURCE_DIR) + "/resources/" + file; }

void WritePicture(const std::string& path, int32_t width, int32_t height, ColorRef fill) {
    ASSERT_TRUE(WriteBmpFile(path, PixelImage(width, height, fill)));
}

// The shipped cell layout with its last rectangle dropped.
std::string CellFileOf(size_t cells) {
    const std::string whole = ReadText(Shipped("bps.txt"));
    std::string text;
    size_t count = 0;
    for (size_t i = 0; i < whole.size() && count < cells; ++i) {
        text += whole[i];
        if (whole[i] == '}' && ++count == cells) break;
    }
    return text + "\n";
}

TEST(LookFiles, AFolderOfGoodFilesReplacesThoseItemsOnly) {
    TempDir dir;
    WritePicture(dir.File("169.bmp"), 19, 19, Rgb(10, 200, 10));
    WritePicture(dir.File("988.bmp"), 23, 23, Rgb(40, 40, 60));
    WriteText(dir.File("bps.txt"), ReadText(Shipped("bps.txt")));
    WriteText(dir.File("field.txt"), "# the board's empty field\ncolour 64, 120, 110\ntolerance 40\n");
    // 240 is not in the folder: its scale means nothing.
    WriteText(dir.File("scales.txt"), "# cut at 150 %\n169 150\n240 125\n988 100\n");
    WriteText(dir.File("notes.txt"), "a player's own notes stay unread");

    const LookLoad load = LoadLook(dir.File(""));
    EXPECT_TRUE(load.refused.empty());
    EXPECT_EQ(load.taken, (std::vector<std::string>{"169.bmp", "988.bmp", "bps.txt", "field.txt", "scales.txt"}));
    EXPECT_EQ(load.look.CutAt(169), 1.5);
    EXPECT_EQ(load.look.CutAt(988), 1.0);
    EXPECT_EQ(load.look.cutAt.count(240), 0u);
    ASSERT_NE(load.look.Picture(169), nullptr);
    EXPECT_EQ(load.look.Picture(169)->GetPixel(9, 9), Rgb(10, 200, 10));
    EXPECT_EQ(load.look.Picture(168), nullptr);  // built in
    EXPECT_EQ(load.look.cells.size(), 150u);
    EXPECT_EQ(load.look.field, (FieldColour{Rgb(64, 120, 110), 40}));
}

TEST(LookFiles, EachBadFileIsRefusedByNameAndItsItemStaysBuiltIn) {
    struct Case {
        const char* file;
        std::string content;  // empty: a picture of the wrong size
        const char* says;
    };
    const Case cases[] = {
        {"184.bmp", "", "184.bmp is refused: it is 12 x 11 pixels where the first powerup is 11 x 11; the built-in picture stays."},
        {"236.bmp", "BM not really a picture", "236.bmp is refused: it cannot be read as a 24-bit BMP picture; the built-in picture stays."},
        {"bps.txt", CellFileOf(149), "bps.txt is refused: it gives 149 cells where the board has 150; the built-in cell layout stays."},
        {"bps.txt", CellFileOf(150) + "{1,1,2,2}\n", "bps.txt is refused: it gives 151 cells where the board has 150; the built-in cell layout stays."},
        {"field.txt", "colour 64,120\ntolerance 40\n", "field.txt is refused: it does not give the field as \"colour R,G,B\" and \"tolerance 1-120\"; the built-in field colour stays."},
        {"field.txt", "colour 64,120,300\ntolerance 40\n", "field.txt is refused"},
        {"field.txt", "colour 64,120,110\n", "field.txt is refused"},
        {"field.txt", "colour 64,120,110\ntolerance 0\n", "field.txt is refused"},
        {"field.txt", "colour 64,120,110\ntolerance 40 wide\n", "field.txt is refused"},
        {"scales.txt", "169 150 wide\n", "scales.txt is refused: it does not give each line as \"ID PERCENT\" of a picture, 25 to 500 per cent; its pictures are taken as cut at 100 %."},
        {"scales.txt", "169\n", "scales.txt is refused"},
        {"scales.txt", "169 20\n", "scales.txt is refused"},
        {"scales.txt", "169 150%\n", "scales.txt is refused"},
        {"scales.txt", "170 150\n", "scales.txt is refused"},  // no picture of the game
        {"scales.txt", "169.5 150\n", "scales.txt is refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (": " + c.content.substr(0, 30)));
        TempDir dir;
        if (c.content.empty()) WritePicture(dir.File(c.file), 12, 11, 0);
        else WriteText(dir.File(c.file), c.content);
        WritePicture(dir.File("169.bmp"), 19, 19, 0);  // a good file beside it is still taken

        const LookLoad load = LoadLook(dir.File(""));
        ASSERT_EQ(load.refused.size(), 1u);
        EXPECT_NE(load.refused[0].find(dir.File(c.file)), std::string::npos) << load.refused[0];
        EXPECT_NE(load.refused[0].find(c.says), std::string::npos) << load.refused[0];
        EXPECT_EQ(load.taken, std::vector<std::string>{"169.bmp"});
        EXPECT_TRUE(load.look.cells.empty());
        EXPECT_FALSE(load.look.field);
        EXPECT_EQ(load.look.pictures.size(), 1u);
        EXPECT_TRUE(load.look.cutAt.empty());
    }
}

TEST(LookFiles, NoFolderOrAnEmptyOneIsTheBuiltInLook) {
    TempDir dir;
    EXPECT_TRUE(LoadLook(dir.File("")).look.Empty());
    EXPECT_TRUE(LoadLook(dir.File("missing")).look.Empty());
    EXPECT_TRUE(LoadLook("").look.Empty());
}

TEST(LookFiles, TheUsersFolderWinsOnceItHoldsALookFile) {
    TempDir user, beside;
    WriteText(beside.File("field.txt"), "colour 1,2,3\ntolerance 9\n");
    EXPECT_EQ(LoadLookFrom(user.File(""), beside.File("")).look.field, (FieldColour{Rgb(1, 2, 3), 9}));
    WritePicture(user.File("181.bmp"), 5, 5, 0);  // refused, yet the player's folder is the one meant
    const LookLoad load = LoadLookFrom(user.File(""), beside.File(""));
    EXPECT_FALSE(load.look.field);
    EXPECT_EQ(load.refused.size(), 1u);
}

TEST(LookFiles, ASavedLookReadsBackTheSame) {
    Look look;
    PixelImage triangle(19, 19, Rgb(1, 2, 3));
    triangle.SetPixel(4, 7, Rgb(200, 100, 50));
    look.pictures.emplace(169, triangle);
    look.pictures.emplace(988, PixelImage(23, 23, Rgb(4, 5, 6)));
    look.cutAt[169] = 4.0 / 3.0;
    for (int k = 0; k < 150; ++k) look.cells.push_back(Rect{3 + 35 * (k % 15), 4 + 43 * (k / 15), 34 + 35 * (k % 15), 35 + 43 * (k / 15)});
    look.field = FieldColour{Rgb(90, 110, 70), 35};

    TempDir dir;
    std::string error;
    ASSERT_TRUE(SaveLook(look, dir.File("new/look"), error)) << error;
    const LookLoad load = LoadLook(dir.File("new/look"));
    EXPECT_TRUE(load.refused.empty());
    EXPECT_EQ(load.look.cells, look.cells);
    EXPECT_EQ(load.look.field, look.field);
    ASSERT_NE(load.look.Picture(169), nullptr);
    EXPECT_EQ(load.look.Picture(169)->GetPixel(4, 7), Rgb(200, 100, 50));
    EXPECT_NEAR(load.look.CutAt(169), 4.0 / 3.0, 1e-4);
    EXPECT_EQ(load.look.CutAt(988), 1.0);
}

TEST(LookFiles, AFolderThatCannotBeWrittenGetsNothingAndSaysSo) {
    TempDir dir;
    WriteText(dir.File("file"), "a file where the folder would be");
    Look look;
    look.field = FieldColour{Rgb(90, 110, 70), 35};
    std::string error;
    EXPECT_FALSE(SaveLook(look, dir.File("file/look"), error));
    EXPECT_NE(error.find("cannot be written into " + dir.File("file/look")), std::string::npos) << error;
    EXPECT_EQ(ReadText(dir.File("file")), "a file where the folder would be");
}

// A look learnt in the program: the field colour and one triangle.
Look Learnt() {
    Look look;
    look.pictures.emplace(169, PixelImage(19, 19, Rgb(7, 8, 9)));
    look.cutAt[169] = 1.25;
    look.field = FieldColour{Rgb(84, 122, 110), 30};
    return look;
}

TEST(LearntLook, IsSavedWhereTheLoaderReadsItAndMergesWithWhatIsThere) {
    struct Case {
        const char* name;
        bool userHasLook;
        bool besideWritable;
        const char* goesTo;  // "user" or "beside"
    };
    const Case cases[] = {
        {"a fresh install", false, true, "beside"},
        {"the player's folder already holds a look", true, true, "user"},
        {"the program's folder cannot be written", false, false, "user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir root;
        const std::string user = root.File("user/look");
        const std::string beside = c.besideWritable ? root.File("program/look") : root.File("blocked/look");
        if (!c.besideWritable) WriteText(root.File("blocked"), "a file where the program's folder would be");
        if (c.userHasLook) {
            std::filesystem::create_directories(user);
            WritePicture(PathInFolder(user, "988.bmp"), 23, 23, Rgb(1, 1, 1));
            WritePicture(PathInFolder(user, "169.bmp"), 19, 19, Rgb(2, 2, 2));
            WriteText(PathInFolder(user, "scales.txt"), "988 150\n169 200\n");
            WriteText(PathInFolder(user, "notes.txt"), "kept");
        }

        const LookFileResult saved = SaveLearntLook(Learnt(), user, beside);
        ASSERT_TRUE(saved.ok) << saved.error;
        EXPECT_EQ(saved.folder, std::string(c.goesTo) == "user" ? user : beside);

        const LookLoad load = LoadLookFrom(user, beside);
        EXPECT_TRUE(load.refused.empty());
        EXPECT_EQ(load.look.field, Learnt().field);
        ASSERT_NE(load.look.Picture(169), nullptr);
        EXPECT_EQ(load.look.Picture(169)->GetPixel(0, 0), Rgb(7, 8, 9));
        EXPECT_EQ(load.look.CutAt(169), 1.25);
        if (c.userHasLook) {
            ASSERT_NE(load.look.Picture(988), nullptr);  // not learnt now, so it stays
            EXPECT_EQ(load.look.CutAt(988), 1.5);
            EXPECT_EQ(ReadText(PathInFolder(user, "notes.txt")), "kept");
            EXPECT_FALSE(HoldsLookFile(beside));
        }
    }
}

TEST(LearntLook, MovingToThePlayersFolderTakesAlongWhatTheProgramsFolderGave) {
    TempDir root;
    const std::string user = root.File("user/look"), beside = root.File("program/look");
    std::filesystem::create_directories(beside);
    WritePicture(PathInFolder(beside, "988.bmp"), 23, 23, Rgb(3, 3, 3));
    WritePicture(PathInFolder(beside, "169.bmp"), 19, 19, Rgb(4, 4, 4));
    WriteText(PathInFolder(beside, "scales.txt"), "988 175\n169 150\n");
    // The program's folder can be read but 169.bmp cannot be written there.
    std::filesystem::create_directories(PathInFolder(beside, "169.bmp.new/x"));

    const LookFileResult saved = SaveLearntLook(Learnt(), user, beside);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.folder, user);
    EXPECT_EQ(LoadLook(beside).look.Picture(169)->GetPixel(0, 0), Rgb(4, 4, 4));  // untouched
    const LookLoad load = LoadLookFrom(user, beside);
    ASSERT_NE(load.look.Picture(988), nullptr);
    EXPECT_EQ(load.look.Picture(988)->GetPixel(0, 0), Rgb(3, 3, 3));
    EXPECT_EQ(load.look.Picture(169)->GetPixel(0, 0), Rgb(7, 8, 9));
    EXPECT_EQ(load.look.CutAt(988), 1.75);
    EXPECT_EQ(load.look.CutAt(169), 1.25);
    EXPECT_EQ(load.look.field, Learnt().field);
}

TEST(LearntLook, NoFolderThatCanBeWrittenIsSaid) {
    TempDir root;
    WriteText(root.File("blocked"), "a file where the folders would be");
    const LookFileResult saved = SaveLearntLook(Learnt(), root.File("blocked/user"), root.File("blocked/beside"));
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.error.find("cannot be written into " + root.File("blocked/beside")), std::string::npos) << saved.error;
    EXPECT_NE(saved.error.find("cannot be written into " + root.File("blocked/user")), std::string::npos) << saved.error;
}

TEST(LearntLook, ForgettingRemovesTheLookFilesOfBothFoldersAndNothingElse) {
    TempDir root;
    const std::string user = root.File("user"), beside = root.File("beside");
    for (const std::string& folder : {user, beside}) {
        std::string error;
        ASSERT_TRUE(SaveLook(Learnt(), folder, error)) << error;
        WriteText(PathInFolder(folder, "notes.txt"), "mine");
        WriteText(PathInFolder(folder, "169.bmp.bak"), "mine");
    }
    WriteText(PathInFolder(beside, "bps.txt"), ReadText(Shipped("bps.txt")));

    const LookFileResult forgot = ForgetLearntLook(user, beside);
    EXPECT_TRUE(forgot.ok) << forgot.error;
    for (const std::string& folder : {user, beside}) {
        EXPECT_FALSE(HoldsLookFile(folder));
        EXPECT_EQ(ReadText(PathInFolder(folder, "notes.txt")), "mine");
        EXPECT_EQ(ReadText(PathInFolder(folder, "169.bmp.bak")), "mine");
    }
    EXPECT_TRUE(LoadLookFrom(user, beside).look.Empty());
    // Nothing to forget, or no folder known, is no failure.
    EXPECT_TRUE(ForgetLearntLook(user, "").ok);
    EXPECT_TRUE(ForgetLearntLook(root.File("missing"), root.File("gone")).ok);
}

}  // namespace
}  // namespace zamfor
