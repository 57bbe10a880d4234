// Where the settings go when the program's folder cannot be written, and which
// file a load then reads. A program folder that does not exist stands for one
// that may not be written: no file can be made in either.
#include "settings/SettingsLocation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"

namespace zamfor {
namespace {

using testing::ReadText;
using testing::WriteText;

std::string Join(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

// Values far from the defaults, so a load shows which file it read.
SettingsValues Chosen() {
    SettingsValues v;
    v.PlaySpeed = 9;
    v.AlwaysHint = false;
    v.MinimizeToTray = true;
    v.SoundFile = "mine.wav";
    v.numbersolve = 0;
    return v;
}

const char kOldFile[] = "[SPEED]\r\nPlaySpeed:=2\r\n";

class SettingsPlaces : public ::testing::Test {
protected:
    SettingsPlaces() {
        std::filesystem::create_directory(program_);
        std::filesystem::create_directory(appData_);
    }
    std::string Exe(bool writable) const { return Join(writable ? program_ : Join(program_, "gone"), "Zamfor.exe"); }
    std::string BesideIni() const { return Join(program_, "Quellon.ini"); }
    std::string UserIni() const { return Join(Join(appData_, "Zamfor"), "Quellon.ini"); }
    SettingsValues LoadFrom(const SettingsLocation& where) const {
        Settings s;
        LoadSettings(s, where);
        return ValuesOf(s);
    }

    testing::TempDir dir_;
    const std::string program_ = dir_.File("program");
    const std::string appData_ = dir_.File("appdata");
};

TEST_F(SettingsPlaces, TheUserFolderLiesInTheApplicationData) {
    const SettingsLocation where(Exe(true), appData_);
    EXPECT_EQ(where.Beside().Path(), BesideIni());
    EXPECT_EQ(where.UserCopy().Path(), UserIni());
    // Without an application-data folder there is no user's copy, not one in
    // the working folder.
    EXPECT_FALSE(SettingsLocation(Exe(true), "").UserCopy().HasFile());
}

TEST_F(SettingsPlaces, TheUsersCopyIsReadFirstWhenItExists) {
    const SettingsLocation where(Exe(true), appData_);
    EXPECT_EQ(LoadFrom(where), SettingsValues{});  // no file at all

    WriteText(BesideIni(), kOldFile);
    EXPECT_STREQ(where.ToRead().Path(), BesideIni().c_str());
    EXPECT_EQ(LoadFrom(where).PlaySpeed, 2);

    // A folder of that name is no copy.
    std::filesystem::create_directories(UserIni());
    EXPECT_STREQ(where.ToRead().Path(), BesideIni().c_str());
    std::filesystem::remove(UserIni());

    WriteText(UserIni(), "[SPEED]\r\nPlaySpeed:=7\r\n");
    EXPECT_STREQ(where.ToRead().Path(), UserIni().c_str());
    EXPECT_EQ(LoadFrom(where).PlaySpeed, 7);
}

TEST_F(SettingsPlaces, ASaveGoesWhereTheNextLoadReads) {
    enum Target { kBeside, kUser, kNowhere };
    struct Case {
        const char* name;
        bool programWritable;
        bool appDataKnown;
        bool appDataExists;
        bool userCopyBefore;
        Target written;
    };
    const Case cases[] = {
        {"a writable program folder keeps the file", true, true, true, false, kBeside},
        {"an unwritable program folder sends it to the user", false, true, true, false, kUser},
        {"the user's copy, once there, takes every save", true, true, true, true, kUser},
        {"no application-data folder to fall back on", false, false, true, false, kNowhere},
        {"an application-data folder that is gone", false, true, false, false, kNowhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(program_);
        std::filesystem::remove_all(appData_);
        std::filesystem::create_directory(program_);
        if (c.programWritable) WriteText(BesideIni(), kOldFile);
        if (c.appDataExists) std::filesystem::create_directory(appData_);
        if (c.userCopyBefore) {
            std::filesystem::create_directory(Join(appData_, "Zamfor"));
            WriteText(UserIni(), kOldFile);
        }
        const SettingsLocation where(Exe(c.programWritable), c.appDataKnown ? appData_ : "");
        const SettingsValues before = LoadFrom(where);

        const std::string written = SaveSettings(Chosen(), where);
        const std::string expected = c.written == kBeside ? where.Beside().Path()
                                     : c.written == kUser ? where.UserCopy().Path()
                                                          : "";
        EXPECT_EQ(written, expected);
        // What was chosen comes back, or, with nowhere to write, what was there.
        EXPECT_EQ(LoadFrom(where), c.written == kNowhere ? before : Chosen());
        if (c.written == kUser && c.programWritable) {
            EXPECT_EQ(ReadText(BesideIni()), kOldFile);
        }
        if (c.written == kBeside) {
            EXPECT_FALSE(std::filesystem::exists(Join(appData_, "Zamfor")));
        }
        if (c.written == kNowhere) {
            EXPECT_FALSE(std::filesystem::exists(UserIni()));
        }
    }
}

// The program's own path unknown: no file beside it, and never a bare
// "Quellon.ini" in the current folder (the profile calls would even take it
// to the Windows folder).
TEST_F(SettingsPlaces, AnUnknownProgramPathWritesOnlyTheUsersCopy) {
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(program_);
    for (const bool appDataKnown : {true, false}) {
        SCOPED_TRACE(appDataKnown ? "with the user's folder" : "without it");
        const SettingsLocation where("", appDataKnown ? appData_ : "");
        EXPECT_FALSE(where.Beside().HasFile());
        EXPECT_EQ(SaveSettings(Chosen(), where), appDataKnown ? UserIni() : "");
        EXPECT_EQ(LoadFrom(where), appDataKnown ? Chosen() : SettingsValues{});
    }
    EXPECT_FALSE(std::filesystem::exists("Quellon.ini"));
    std::filesystem::current_path(current);
}

}  // namespace
}  // namespace zamfor
