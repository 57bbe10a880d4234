/*
 * Tests loading and saving the eleven game settings through Quellon.ini, which sits in a fresh
 * temporary directory next to a nominal Zamfor.exe path. Each load test writes raw file text and
 * scrambles a Settings object so that every field is far from its default. It then runs
 * LoadSettings and compares ValuesOf against the expected values, so any field the loader leaves
 * untouched shows up. Saving is checked against the exact file text, against a round trip, against
 * entries it does not own, and against a file of junk bytes.
 */
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "settings/Config.h"

namespace zamfor {
namespace {

using testing::ReadText;
using testing::WriteText;

// Each test gets its own TempDir, so the ini file starts absent and the tests cannot see each
// other's files.
class SettingsFile : public ::testing::Test {
protected:
    // A record far from the defaults, so a load must overwrite every field.
    static void Scramble(Settings& s) {
        // Each value differs from the default; for example PlaySpeed is 9 where the default is 4,
        // and SoundFile is other.wav where the default is Quellon.wav.
        SettingsValues v;
        v.PlaySpeed = 9;
        v.AlwaysHint = false;
        v.MinimizeToTray = true;
        v.AlwaysOnTop = false;
        v.AlwaysPlayAgain = false;
        v.PlayTime = 7;
        v.PlaySoundOnStart2 = true;
        v.SoundFile = "other.wav";
        v.bsuperpops = true;
        v.alwayspow = true;
        v.numbersolve = 2;
        StoreValues(s, v);
    }
    // Writes text as the whole file and loads it into a new, scrambled Settings. A fresh object
    // per call keeps looped cases from leaking values into each other.
    SettingsValues LoadFrom(const std::string& text) {
        WriteText(ini_, text);
        Settings s;
        Scramble(s);
        LoadSettings(s, config_);
        return ValuesOf(s);
    }

    // dir_ is declared first so that it is built before ini_ and config_, which both take their
    // paths from it.
    testing::TempDir dir_;
    std::string ini_ = dir_.File("Quellon.ini");
    CConfig config_{dir_.File("Zamfor.exe").c_str()};
};

TEST_F(SettingsFile, NoFileGivesTheDefaults) {
    Settings s;
    Scramble(s);
    LoadSettings(s, config_);
    EXPECT_EQ(ValuesOf(s), SettingsValues{});
    EXPECT_FALSE(std::filesystem::exists(ini_));  // loading creates nothing
}

TEST_F(SettingsFile, LoadRulesFixMemoryOnly) {
    struct Case {
        const char* name;
        std::string file;
        int PlaySpeed;
        int PlayTime;
        bool AlwaysPlayAgain;
        int numbersolve;
    };
    // The columns are the expected PlaySpeed, PlayTime, AlwaysPlayAgain and numbersolve after
    // loading. Keys a case leaves out load as 4, 6, true and 1, which is why those numbers repeat.
    // For example, numbersolve=7 falls back to 1, and any nonzero alwayspow forces 2 even over
    // numbersolve=9.
    const Case cases[] = {
        {"numbersolve above range", "[GAME]\r\nnumbersolve=7\r\n", 4, 6, true, 1},
        {"numbersolve below range", "[GAME]\r\nnumbersolve=-1\r\n", 4, 6, true, 1},
        {"numbersolve 0 kept", "[GAME]\r\nnumbersolve=0\r\n", 4, 6, true, 0},
        {"alwayspow forces any number", "[GAME]\r\nalwayspow=1\r\nnumbersolve=0\r\n", 4, 6, true, 2},
        {"alwayspow beats out of range", "[GAME]\r\nalwayspow=5\r\nnumbersolve=9\r\n", 4, 6, true, 2},
        {"PlaySpeed 0", "[SPEED]\r\nPlaySpeed:=0\r\n", 4, 6, true, 1},
        {"PlaySpeed 11", "[SPEED]\r\nPlaySpeed:=11\r\n", 4, 6, true, 1},
        {"PlaySpeed 10 kept", "[SPEED]\r\nPlaySpeed:=10\r\n", 10, 6, true, 1},
        {"PlaySpeed 1 kept", "[SPEED]\r\nPlaySpeed:=1\r\n", 1, 6, true, 1},
        {"PlaySpeed lenient", "[SPEED]\r\nPlaySpeed:= 0x7 fast\r\n", 7, 6, true, 1},
        {"play time limit forces play again",
         "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=2\r\n", 4, 2, true, 1},
        {"negative play time forces play again",
         "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=-1\r\n", 4, -1, true, 1},
        {"never stop keeps play again off",
         "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=6\r\n", 4, 6, false, 1},
        {"play time above range kept", "[AUTO-PLAY]\r\nAlwaysPlayAgain:=0\r\nPlayTime:=9\r\n", 4, 9,
         false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsValues v = LoadFrom(c.file);
        EXPECT_EQ(v.PlaySpeed, c.PlaySpeed);
        EXPECT_EQ(v.PlayTime, c.PlayTime);
        EXPECT_EQ(v.AlwaysPlayAgain, c.AlwaysPlayAgain);
        EXPECT_EQ(v.numbersolve, c.numbersolve);
        // The corrections live only in memory: loading must leave the file byte for byte as it was
        // written.
        EXPECT_EQ(ReadText(ini_), c.file);
    }
}

// Zero is false and any other number is true, including -3 and the hex 0x10. Text with no number
// reads as 0.
TEST_F(SettingsFile, BooleansAreAnythingButZero) {
    SettingsValues v = LoadFrom(
        "[GENERAL]\r\nAlwaysHint:=0\r\nMinimizeToTray:=-3\r\nAlwaysOnTop:=abc\r\n"
        "[SOUND]\r\nPlaySoundOnStart2:=2\r\n[GAME]\r\nbsuperpops=0x10\r\n");
    EXPECT_FALSE(v.AlwaysHint);
    EXPECT_TRUE(v.MinimizeToTray);
    EXPECT_FALSE(v.AlwaysOnTop);  // non-numeric text reads as 0
    EXPECT_TRUE(v.PlaySoundOnStart2);
    EXPECT_TRUE(v.bsuperpops);
}

// Keys in SPEED, GENERAL, AUTO-PLAY and SOUND carry a trailing colon, while GAME keys carry none.
// Every key here uses the wrong form, so nothing is recognised and all defaults remain.
TEST_F(SettingsFile, KeysWithoutTheirColonsAreNotRecognised) {
    SettingsValues v = LoadFrom(
        "[SPEED]\r\nPlaySpeed=9\r\n[GENERAL]\r\nAlwaysHint=0\r\nMinimizeToTray=1\r\nAlwaysOnTop=0\r\n"
        "[AUTO-PLAY]\r\nAlwaysPlayAgain=0\r\nPlayTime=9\r\n[SOUND]\r\nPlaySoundOnStart2=1\r\n"
        "SoundFile=x.wav\r\n[GAME]\r\nbsuperpops:=1\r\nalwayspow:=1\r\nnumbersolve:=0\r\n");
    EXPECT_EQ(v, SettingsValues{});
}

// A 40000-character value keeps its first 32766 characters, and the GAME entry after it is still
// read.
TEST_F(SettingsFile, LongSoundFileIsCut) {
    const std::string name(40000, 'n');
    SettingsValues v = LoadFrom("[SOUND]\r\nSoundFile:=" + name + "\r\n[GAME]\r\nbsuperpops=1\r\n");
    EXPECT_EQ(v.SoundFile, name.substr(0, 32766));
    EXPECT_TRUE(v.bsuperpops);
}

// Save applies no range rules: the two -1 values are written as they are, and the blank in
// SoundFile is written unquoted.
TEST_F(SettingsFile, SaveWritesElevenKeysInOrder) {
    SettingsValues v;
    v.PlayTime = -1;  // nothing selected in the lists
    v.numbersolve = -1;
    v.SoundFile = "C:\\Sounds\\x y.wav";
    SaveSettings(v, config_);
    EXPECT_EQ(ReadText(ini_),
              "[SPEED]\r\nPlaySpeed:=4\r\n"
              "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
              "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=-1\r\n"
              "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=C:\\Sounds\\x y.wav\r\n"
              "[GAME]\r\nbsuperpops=0\r\nalwayspow=0\r\nnumbersolve=-1\r\n");
}

TEST_F(SettingsFile, SaveThenLoadGivesTheSameValues) {
    SettingsValues v;
    v.PlaySpeed = 10;
    v.AlwaysHint = false;
    v.MinimizeToTray = true;
    v.AlwaysOnTop = false;
    v.AlwaysPlayAgain = false;
    v.PlayTime = 6;
    v.PlaySoundOnStart2 = true;
    v.SoundFile = "  \"sp aced\".wav";  // leading blanks and quotes do not survive the file
    v.bsuperpops = true;
    v.alwayspow = false;
    v.numbersolve = 0;
    SaveSettings(v, config_);
    Settings s;
    LoadSettings(s, config_);
    // Only the leading blanks are lost; the quoted part reads back exactly as written.
    SettingsValues expected = v;
    expected.SoundFile = "\"sp aced\".wav";
    EXPECT_EQ(ValuesOf(s), expected);

    // The second save replaces the entries of the existing file, and loading into the same s
    // overwrites everything the first load set.
    v.SoundFile = "plain.wav";
    v.PlaySpeed = 2;
    SaveSettings(v, config_);  // over an existing file
    LoadSettings(s, config_);
    EXPECT_EQ(ValuesOf(s), v);
}

// The file holds a comment, a PlaySpeed key without its colon, a blank line, a foreign section and
// a foreign GAME key, none of which the settings own.
TEST_F(SettingsFile, SaveKeepsWhatElseTheFileHolds) {
    WriteText(ini_,
              "; my notes\r\n[SPEED]\r\nPlaySpeed:=3\r\nPlaySpeed=old\r\n\r\n[Mine]\r\nx = 1\r\n"
              "[GAME]\r\nextra=2\r\n");
    SaveSettings(SettingsValues{}, config_);
    // Every entry of the user's survives, whoever writes the file.
    EXPECT_EQ(config_.GetInt("Mine", "x", 0), 1);
    EXPECT_EQ(config_.GetInt("GAME", "extra", 0), 2);
    // PlaySpeed without its colon is a different key from PlaySpeed:, so its value old survives
    // the save.
    EXPECT_EQ(config_.GetString("SPEED", "PlaySpeed", ""), "old");
#ifndef _WIN32
    // Our own writer also keeps every byte it does not set; Wine's rewrites
    // the file from what it parsed.
    EXPECT_EQ(ReadText(ini_),
              "; my notes\r\n[SPEED]\r\nPlaySpeed:=4\r\nPlaySpeed=old\r\n\r\n[Mine]\r\nx = 1\r\n"
              "[GAME]\r\nextra=2\r\nbsuperpops=0\r\nalwayspow=0\r\nnumbersolve=1\r\n"
              "[GENERAL]\r\nAlwaysHint:=1\r\nMinimizeToTray:=0\r\nAlwaysOnTop:=1\r\n"
              "[AUTO-PLAY]\r\nAlwaysPlayAgain:=1\r\nPlayTime:=6\r\n"
              "[SOUND]\r\nPlaySoundOnStart2:=0\r\nSoundFile:=Quellon.wav\r\n");
#endif
}

TEST_F(SettingsFile, GarbageFileGivesDefaultsAndSurvivesASave) {
    std::string junk;
    // A fixed formula gives the same 4096 arbitrary bytes on every run.
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
    SettingsValues v = LoadFrom(junk);
    // Nothing in the junk reads as SoundFile:, so the default name comes back.
    EXPECT_EQ(v.SoundFile, "Quellon.wav");
    SaveSettings(SettingsValues{}, config_);
#ifndef _WIN32
    // The new sections are written after the junk, which stays in place as a prefix of the file.
    const std::string after = ReadText(ini_);
    EXPECT_EQ(after.substr(0, junk.size()), junk);  // appended to, never cut
#endif
    // The saved defaults are found after the junk, so a fresh load overwrites the scrambled
    // values.
    Settings s;
    Scramble(s);
    LoadSettings(s, config_);
    EXPECT_EQ(ValuesOf(s), SettingsValues{});
}

}  // namespace
}  // namespace zamfor
