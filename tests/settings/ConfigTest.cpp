#include "settings/Config.h"

#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"

namespace zamfor {
namespace {

TEST(CConfig, FileSitsBesideTheExecutable) {
    struct Case {
        const char* exe;
        const char* ini;
    };
    const Case cases[] = {
        {"C:\\Games\\Zamfor\\Zamfor.exe", "C:\\Games\\Zamfor\\Quellon.ini"},
        {"C:\\Zamfor.exe", "C:\\Quellon.ini"},
#ifndef _WIN32
        // Natively a slash separates folders too.
        {"/opt/zamfor/zamfor-tool", "/opt/zamfor/Quellon.ini"},
        {"/opt/a\\b/zamfor", "/opt/a\\b/Quellon.ini"},
#endif
    };
    for (const Case& c : cases) EXPECT_STREQ(CConfig(c.exe).Path(), c.ini) << c.exe;
    // Without the program's folder there is no file: a bare "Quellon.ini"
    // would be the Windows folder's to the profile calls.
    for (const char* exe : {"Zamfor.exe", "", static_cast<const char*>(nullptr)}) {
        const CConfig config(exe);
        EXPECT_FALSE(config.HasFile()) << (exe ? exe : "null");
        EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 9));
    }
    EXPECT_FALSE(std::filesystem::exists("Quellon.ini"));
}

TEST(CConfig, PathThatDoesNotFitHasNoFile) {
    const std::string name = "Quellon.ini";
#ifdef _WIN32
    const std::string sep = "\\";
#else
    const std::string sep = "/";
#endif
    // 259 characters fit beside the terminator; one more does not.
    const std::string fits = sep + std::string(CConfig::kPathCapacity - 3 - name.size(), 'd') + sep;
    ASSERT_EQ((fits + name).size(), 259u);
    EXPECT_EQ(std::string(CConfig((fits + "x.exe").c_str()).Path()), fits + name);
    const CConfig tooLong(("d" + fits + "x.exe").c_str());
    EXPECT_FALSE(tooLong.HasFile());
    EXPECT_EQ(tooLong.GetInt("SPEED", "PlaySpeed:", 4), 4);
    EXPECT_EQ(tooLong.GetString("SOUND", "SoundFile:", "Quellon.wav"), "Quellon.wav");
    EXPECT_FALSE(tooLong.WriteInt("SPEED", "PlaySpeed:", 9));  // must not touch any file
    EXPECT_FALSE(std::filesystem::exists(name));

    // The limit counts the system's UTF-16 units, not UTF-8's bytes: a Greek
    // folder name takes two bytes a letter and still fits.
    std::string greek = sep;
    for (size_t i = 0; i < CConfig::kPathCapacity - 3 - name.size(); ++i) greek += "\xCE\xA9";
    greek += sep;
    EXPECT_EQ(std::string(CConfig((greek + "x.exe").c_str()).Path()), greek + name);
    EXPECT_FALSE(CConfig(("d" + greek + "x.exe").c_str()).HasFile());
}

TEST(CConfig, WritesAndReadsItsFile) {
    testing::TempDir dir;
    const CConfig config(dir.File("Zamfor.exe").c_str());
    EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", -3), -3);
    EXPECT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", -2147483647 - 1));
    EXPECT_TRUE(config.WriteString("SOUND", "SoundFile:", "C:\\My Sounds\\a.wav"));
    EXPECT_EQ(testing::ReadText(dir.File("Quellon.ini")),
              "[SPEED]\r\nPlaySpeed:=-2147483648\r\n[SOUND]\r\nSoundFile:=C:\\My Sounds\\a.wav\r\n");
    EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 0), -2147483647 - 1);
    EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), "C:\\My Sounds\\a.wav");
}

TEST(CConfig, AWriteThatFailsSaysSo) {
    testing::TempDir dir;
    // No file can be made in a folder that is not there.
    const CConfig config((std::filesystem::path(dir.File("gone")) / "Zamfor.exe").string().c_str());
    EXPECT_FALSE(config.WriteString("SOUND", "SoundFile:", "a.wav"));
    EXPECT_FALSE(config.WriteInt("SPEED", "PlaySpeed:", 3));
    EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 4), 4);
}

TEST(CConfig, AFileInAFolder) {
    testing::TempDir dir;
    const CConfig config = CConfig::InFolder(dir.File("sub"));
    EXPECT_EQ(std::string(config.Path()), (std::filesystem::path(dir.File("sub")) / "Quellon.ini").string());
    EXPECT_FALSE(CConfig::InFolder("").HasFile());
}

}  // namespace
}  // namespace zamfor
