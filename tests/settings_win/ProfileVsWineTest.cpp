// The portable profile reader against the system's own private-profile
// functions (Wine's, when run under Wine), case by case.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "../settings/ProfileCases.h"
#include "settings/Config.h"
#include "settings/PrivateProfile.h"
#include "settings/Settings.h"

namespace zamfor {
namespace {

using testing::ProfileCase;

// Printable form of a value, shortened: long ones differ in length or not at all.
std::string Show(const std::string& s) {
    std::string out;
    for (unsigned char c : s.substr(0, 60)) {
        char hex[8];
        // Control bytes and bytes from 0x7f up become \xNN, so a tab prints as \x09 and failure
        // messages stay printable.
        if (c < 0x20 || c >= 0x7f) {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    // Only the first 60 characters are shown, followed by the total length.
    if (s.size() > 60) out += "...(" + std::to_string(s.size()) + " chars)";
    return "\"" + out + "\"";
}

class ProfileVsWine : public ::testing::Test {
protected:
    void SetUp() override {
        char temp[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, temp), 0u);
        // The process ID keeps concurrent test processes in separate directories. The trailing
        // backslash lets NewPath append a bare file name.
        dir_ = std::string(temp) + "zamfor-profile-" + std::to_string(GetCurrentProcessId()) + "\\";
        CreateDirectoryA(dir_.c_str(), nullptr);
    }
    void TearDown() override {
        // Only files registered in files_ are deleted, and RemoveDirectoryA removes the directory
        // only once it is empty.
        for (const std::string& f : files_) DeleteFileA(f.c_str());
        RemoveDirectoryA(dir_.c_str());
    }
    // A fresh name per file: the system caches profiles it has read.
    std::string NewPath() {
        // Names follow the count so far: case0.ini, case1.ini, and so on.
        std::string path = dir_ + "case" + std::to_string(files_.size()) + ".ini";
        files_.push_back(path);
        return path;
    }
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string dir_;
    std::vector<std::string> files_;
};

// One reader's results: the text in the buffer, the count the string call returned, and the
// integer call's result.
struct Read {
    std::string text;
    uint32_t count = 0;
    uint32_t number = 0;
};

TEST_F(ProfileVsWine, ReadsEveryCaseAsTheSystemDoes) {
    for (const ProfileCase& c : testing::ProfileCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = NewPath();
        if (c.file) Put(path, *c.file);
        const char* s = c.section.c_str();
        const char* k = c.key.c_str();
        const char* d = c.stringDefault.c_str();

        Read sys, ours;
        // The buffer is prefilled with '#', so bytes a reader does not write stay visible in the
        // compared text.
        std::vector<char> buffer(c.bufferSize + 1, '#');
        sys.count = GetPrivateProfileStringA(s, k, d, buffer.data(), c.bufferSize, path.c_str());
        sys.text = buffer.data();
        sys.number = GetPrivateProfileIntA(s, k, testing::kIntDefault, path.c_str());
        // Refilling the buffer keeps the portable reader from inheriting the system's bytes.
        buffer.assign(c.bufferSize + 1, '#');
        ours.count = ProfileGetString(s, k, d, buffer.data(), c.bufferSize, path.c_str());
        ours.text = buffer.data();
        ours.number = ProfileGetInt(s, k, testing::kIntDefault, path.c_str());

        EXPECT_EQ(ours.text, sys.text) << "ours " << Show(ours.text) << ", system " << Show(sys.text);
        EXPECT_EQ(ours.count, sys.count);
        EXPECT_EQ(ours.number, sys.number);
        // Where the table states an expectation, it is checked against the system, tying the table
        // to real behaviour and not only to agreement between the two readers.
        if (c.wantString) {
            EXPECT_EQ(sys.text, *c.wantString) << "system " << Show(sys.text) << ", table " << Show(*c.wantString);
        }
        if (c.wantInt) {
            EXPECT_EQ(sys.number, *c.wantInt);
        }
    }
}

// Writes through both writers, then reads everything back through the system's
// reader: the entries written and every entry that was there before.
TEST_F(ProfileVsWine, WritesLeaveTheSameEntriesAsTheSystemWriter) {
    struct Write {
        const char* section;
        const char* key;
        std::string value;
    };
    struct Case {
        const char* name;
        std::optional<std::string> file;
        std::vector<Write> writes;
        // Wine garbles values of 32 767 characters or more; then only the
        // entries that were already there are compared.
        bool compareWritten = true;
    };
    // The GENERAL key differs from AlwaysHint: only in letter case and surrounding blanks; the
    // replace case depends on this. The blank line and the comment line test that the writers
    // preserve them.
    const std::string before =
        "[SPEED]\r\nPlaySpeed:=3\r\n\r\n[GENERAL]\r\n  alwayshint:  = 0 \r\nOther=keep me\r\n"
        "; a comment\r\n[GAME]\r\nnumbersolve=2\r\n";
    const std::vector<Case> cases = {
        {"no file", std::nullopt, {{"SPEED", "PlaySpeed:", "5"}, {"GAME", "alwayspow", "1"}}},
        {"replace, other case and blanks", before, {{"GENERAL", "AlwaysHint:", "1"}}},
        {"add to a section", before, {{"GENERAL", "AlwaysOnTop:", "1"}, {"SPEED", "Extra", "x"}}},
        {"add a section", before, {{"SOUND", "SoundFile:", "a b.wav"}}},
        {"value with blanks and quotes", before, {{"SOUND", "SoundFile:", "  \"q r\"  "}}},
        {"empty value", before, {{"GAME", "numbersolve", ""}}},
        {"longest value", before, {{"SOUND", "SoundFile:", std::string(32766, 'y')}}},
        {"overlong value", before, {{"SOUND", "SoundFile:", std::string(40000, 'y')}}, false},
        {"duplicate keys", "[A]\r\nk=1\r\nk=2\r\n", {{"A", "k", "3"}}},
        {"duplicate sections", "[A]\r\nk=1\r\n[A]\r\nj=2\r\n", {{"A", "j", "3"}, {"A", "k", "4"}}},
        {"LF and no final line end", "[A]\nk=1\n[B]\nj=2", {{"B", "i", "3"}, {"A", "i", "4"}}},
        {"key line without =", "[A]\r\nk\r\nj=1\r\n", {{"A", "k", "5"}}},
        {"entries before any section", "k=1\r\n[A]\r\nj=2\r\n", {{"A", "k", "6"}}},
    };
    // These entries are read back after every case, written or not, so a writer that drops or
    // alters an existing entry fails. The comment line is probed as a key so both files must treat
    // it alike.
    const std::vector<std::pair<const char*, const char*>> probes = {
        {"SPEED", "PlaySpeed:"}, {"GENERAL", "AlwaysHint:"}, {"GENERAL", "Other"},
        {"GENERAL", "; a comment"}, {"GAME", "numbersolve"}, {"A", "k"}, {"A", "j"}, {"A", "i"},
        {"B", "j"}, {"B", "i"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two files per case let each writer start from identical content.
        const std::string sysPath = NewPath();
        const std::string ourPath = NewPath();
        if (c.file) {
            Put(sysPath, *c.file);
            Put(ourPath, *c.file);
        }
        for (const Write& w : c.writes) {
            EXPECT_TRUE(WritePrivateProfileStringA(w.section, w.key, w.value.c_str(), sysPath.c_str()));
            EXPECT_TRUE(ProfileWriteString(w.section, w.key, w.value.c_str(), ourPath.c_str()));
        }
        // Both files are read through the system reader, so only their contents can differ. The
        // 40000-byte buffers hold the overlong value.
        auto readBoth = [&](const char* section, const char* key) {
            std::vector<char> a(40000), b(40000);
            GetPrivateProfileStringA(section, key, "(none)", a.data(), 40000, sysPath.c_str());
            GetPrivateProfileStringA(section, key, "(none)", b.data(), 40000, ourPath.c_str());
            EXPECT_EQ(std::string(b.data()), std::string(a.data())) << section << "/" << key;
        };
        // Cases with compareWritten false skip the written keys and check only the probes.
        if (c.compareWritten)
            for (const Write& w : c.writes) readBoth(w.section, w.key);
        for (const auto& [section, key] : probes) readBoth(section, key);
    }
}

// The product's own path: CConfig on the system's functions, saving and
// loading all eleven settings, with the keys the file is expected to hold.
TEST_F(ProfileVsWine, ConfigSavesAndLoadsEverySetting) {
    // The executable path need not exist; CConfig derives the ini path from its directory.
    const std::string exe = dir_ + "Zamfor.exe";
    const CConfig config(exe.c_str());
    ASSERT_EQ(std::string(config.Path()), dir_ + "Quellon.ini");
    // Registering the path lets TearDown delete the file.
    files_.push_back(config.Path());

    SettingsValues saved;
    saved.PlaySpeed = 9;
    saved.AlwaysHint = false;
    saved.MinimizeToTray = true;
    saved.AlwaysOnTop = false;
    saved.AlwaysPlayAgain = false;
    saved.PlayTime = 6;
    saved.PlaySoundOnStart2 = true;
    saved.SoundFile = "C:\\Sounds\\ding dong.wav";
    saved.bsuperpops = true;
    saved.alwayspow = false;
    saved.numbersolve = 0;
    SaveSettings(saved, config);

    Settings loaded;
    LoadSettings(loaded, config);
    EXPECT_EQ(ValuesOf(loaded), saved);

    // Colons on the eight keys, none on the GAME keys; the system agrees with
    // the portable reader on the file the system wrote.
    const char* ini = config.Path();
    EXPECT_EQ(GetPrivateProfileIntA("SPEED", "PlaySpeed:", -1, ini), 9u);
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "MinimizeToTray:", -1, ini), 1u);
    // The key without its colon is absent, so the default -1 comes back; it is compared as UINT
    // because the system call returns an unsigned value.
    EXPECT_EQ(GetPrivateProfileIntA("GENERAL", "MinimizeToTray", -1, ini), static_cast<UINT>(-1));
    EXPECT_EQ(GetPrivateProfileIntA("GAME", "bsuperpops", -1, ini), 1u);
    EXPECT_EQ(GetPrivateProfileIntA("GAME", "bsuperpops:", -1, ini), static_cast<UINT>(-1));
    EXPECT_EQ(ProfileGetInt("AUTO-PLAY", "PlayTime:", -1, ini), 6u);
    char sound[64];
    // 64 bytes hold the 23-character path and its terminator.
    ProfileGetString("SOUND", "SoundFile:", "", sound, sizeof sound, ini);
    EXPECT_STREQ(sound, "C:\\Sounds\\ding dong.wav");

    // Nothing selected in the lists is saved as -1 and loaded by the rules.
    saved.PlayTime = -1;
    saved.numbersolve = -1;
    SaveSettings(saved, config);
    // As on any save, -1 is written without correction.
    EXPECT_EQ(GetPrivateProfileIntA("GAME", "numbersolve", 0, ini), static_cast<UINT>(-1));
    LoadSettings(loaded, config);
    // On load, PlayTime -1 forces AlwaysPlayAgain on, and numbersolve -1, being out of range,
    // becomes 1.
    EXPECT_EQ(loaded.PlayTime, -1);
    EXPECT_TRUE(loaded.AlwaysPlayAgain);
    EXPECT_EQ(loaded.numbersolve, 1);
}

}  // namespace
}  // namespace zamfor
