/*
 * Checks the portable profile reader and writer. The reader half runs ProfileGetString and
 * ProfileGetInt over the shared ProfileCases table, writing each case's file into a temporary
 * folder first. It also checks that null or empty arguments and a directory path give the default
 * back. The writer half checks that ProfileWriteString edits the text in place, keeps the file's
 * own line ends, creates missing files and changes the same entry the reader finds. It also checks
 * that a failed write changes nothing. Each write case starts from a freshly written file, so no
 * case sees another's edits.
 */
#include "settings/PrivateProfile.h"

#include <gtest/gtest.h>

#include <vector>

#include "ProfileCases.h"
#include "TempDir.h"

namespace zamfor {
namespace {

using testing::ReadText;
using testing::TempDir;
using testing::WriteText;

TEST(PrivateProfileRead, ReadsEveryCaseAsWineDoes) {
    TempDir dir;
    int n = 0;
    for (const testing::ProfileCase& c : testing::ProfileCases()) {
        // The jumble cases set neither expectation, so they are skipped here, and the file counter
        // below does not advance for them.
        if (!c.wantString && !c.wantInt) continue;  // checked live under Wine only
        SCOPED_TRACE(c.name);
        // Each case gets its own numbered file, so a case with no file cannot find one left behind
        // by an earlier case.
        const std::string path = dir.File("case" + std::to_string(n++) + ".ini");
        if (c.file) WriteText(path, *c.file);
        if (c.wantString) {
            // The buffer is prefilled with '#' and is one byte longer than the size passed in. Any
            // byte the reader leaves alone therefore stays '#' instead of happening to match the
            // expected text.
            std::vector<char> buffer(c.bufferSize + 1, '#');
            uint32_t count = ProfileGetString(c.section.c_str(), c.key.c_str(), c.stringDefault.c_str(),
                                              buffer.data(), c.bufferSize, path.c_str());
            EXPECT_EQ(std::string(buffer.data()), *c.wantString);
            // The returned count is the length of the copied text without its terminator, so it
            // must equal the expected string's size.
            EXPECT_EQ(count, c.wantString->size());
        }
        if (c.wantInt) {
            EXPECT_EQ(ProfileGetInt(c.section.c_str(), c.key.c_str(), testing::kIntDefault, path.c_str()),
                      *c.wantInt);
        }
    }
}

TEST(PrivateProfileRead, NullArgumentsGiveTheDefault) {
    TempDir dir;
    const std::string path = dir.File("a.ini");
    WriteText(path, "[S]\r\nk=5\r\n");
    char buffer[8] = "#######";
    // A null section, a null key, a null path or an empty path each make the reader return the
    // default unchanged.
    EXPECT_EQ(ProfileGetInt(nullptr, "k", 3, path.c_str()), 3u);
    EXPECT_EQ(ProfileGetInt("S", nullptr, 3, path.c_str()), 3u);
    EXPECT_EQ(ProfileGetInt("S", "k", 3, nullptr), 3u);
    EXPECT_EQ(ProfileGetInt("S", "k", 3, ""), 3u);
    // With a buffer size of zero, nothing at all is written, not even a terminator, and the count
    // is 0.
    EXPECT_EQ(ProfileGetString("S", "k", "d", buffer, 0, path.c_str()), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(ProfileGetString("S", "k", nullptr, nullptr, 8, path.c_str()), 0u);
    // A missing key with a null default still leaves an empty, terminated string in the buffer.
    EXPECT_EQ(ProfileGetString("S", "x", nullptr, buffer, 8, path.c_str()), 0u);
    EXPECT_STREQ(buffer, "");
    // A directory is not a file.
    EXPECT_EQ(ProfileGetInt("S", "k", 3, dir.File("").c_str()), 3u);
}

// The writer edits text: whatever it does not set stays byte for byte.
TEST(PrivateProfileWrite, ChangesOnlyTheEntry) {
    // This text mixes a comment, padded and quoted entries, CRLF and LF sections, blank lines and
    // a last line with no line end, so each case shows what the writer preserves around its edit.
    const std::string before =
        "; settings\r\n"
        "[SPEED]\r\n"
        "  PlaySpeed:  =  3   ; old\r\n"
        "Other = \"quoted\"\r\n"
        "\r\n"
        "[GAME]\n"
        "numbersolve=2\n"
        "\n"
        "[Tail]\r\n"
        "x=1";
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
        std::string after;
    };
    // Replacing rewrites the whole line as key=value in the request's spelling and drops the old
    // padding and comment. A new key goes after the section's last entry, ahead of its blank
    // lines. A section lacking a final line end gets one before the addition. A new section is
    // appended at the end. The value loses its leading blanks and is cut at its first line break.
    const Case cases[] = {
        {"replace, other case", "speed", "playspeed:", "7",
         "; settings\r\n[SPEED]\r\nplayspeed:=7\r\nOther = \"quoted\"\r\n\r\n[GAME]\nnumbersolve=2\n\n[Tail]\r\nx=1"},
        {"add to a section, before its blank lines", "SPEED", "New", "v",
         "; settings\r\n[SPEED]\r\n  PlaySpeed:  =  3   ; old\r\nOther = \"quoted\"\r\nNew=v\r\n\r\n"
         "[GAME]\nnumbersolve=2\n\n[Tail]\r\nx=1"},
        {"add to the last section without a final line end", "Tail", "y", "2",
         before + "\r\ny=2\r\n"},
        {"add a section", "SOUND", "SoundFile:", "a.wav",
         before + "\r\n[SOUND]\r\nSoundFile:=a.wav\r\n"},
        {"leading blanks dropped, line break ends the value", "GAME", "numbersolve", "  1\r\n[X]\r\nk=v",
         "; settings\r\n[SPEED]\r\n  PlaySpeed:  =  3   ; old\r\nOther = \"quoted\"\r\n\r\n[GAME]\nnumbersolve=1\n\n[Tail]\r\nx=1"},
    };
    TempDir dir;
    // The file is rewritten from before for every case, so the expected texts never build on one
    // another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("w.ini");
        WriteText(path, before);
        EXPECT_TRUE(ProfileWriteString(c.section, c.key, c.value, path.c_str()));
        EXPECT_EQ(ReadText(path), c.after);
    }
}

TEST(PrivateProfileWrite, UsesTheFileLineEnds) {
    TempDir dir;
    const std::string path = dir.File("lf.ini");
    WriteText(path, "[A]\nk=1\n");
    // Both the appended section and the added entry take LF from the existing file, not CRLF.
    ASSERT_TRUE(ProfileWriteString("B", "j", "2", path.c_str()));
    ASSERT_TRUE(ProfileWriteString("A", "i", "3", path.c_str()));
    EXPECT_EQ(ReadText(path), "[A]\nk=1\ni=3\n[B]\nj=2\n");
}

TEST(PrivateProfileWrite, CreatesTheFile) {
    TempDir dir;
    const std::string path = dir.File("new.ini");
    // Blanks around the section and key are trimmed before they are written, and a file made from
    // nothing uses CRLF.
    ASSERT_TRUE(ProfileWriteString(" GAME ", " alwayspow ", "1", path.c_str()));
    ASSERT_TRUE(ProfileWriteString("GAME", "numbersolve", "2", path.c_str()));
    EXPECT_EQ(ReadText(path), "[GAME]\r\nalwayspow=1\r\nnumbersolve=2\r\n");
    // The reader then finds the entry regardless of case.
    EXPECT_EQ(ProfileGetInt("game", "ALWAYSPOW", 0, path.c_str()), 1u);
}

TEST(PrivateProfileWrite, ReplacesTheEntryTheReaderSees) {
    TempDir dir;
    const std::string path = dir.File("dup.ini");
    WriteText(path, "[A]\r\nk=1\r\nk=2\r\n[A]\r\nj=3\r\n");
    // Only the first k in the first [A] changes. j is added to that same first section, although
    // the second [A] already has a j. The reader also stops at the first section, so it then sees
    // 5.
    ASSERT_TRUE(ProfileWriteString("A", "k", "4", path.c_str()));
    ASSERT_TRUE(ProfileWriteString("A", "j", "5", path.c_str()));
    EXPECT_EQ(ReadText(path), "[A]\r\nk=4\r\nk=2\r\nj=5\r\n[A]\r\nj=3\r\n");
    EXPECT_EQ(ProfileGetInt("A", "j", 0, path.c_str()), 5u);
}

TEST(PrivateProfileWrite, FailureLeavesTheFileAlone) {
    TempDir dir;
    // A path in a missing folder and a path naming a directory both fail.
    EXPECT_FALSE(ProfileWriteString("A", "k", "1", dir.File("no/such/dir.ini").c_str()));
    EXPECT_FALSE(ProfileWriteString("A", "k", "1", dir.File("").c_str()));
    const std::string path = dir.File("keep.ini");
    WriteText(path, "[A]\r\nk=1\r\n");
    EXPECT_FALSE(ProfileWriteString(nullptr, "k", "2", path.c_str()));
    EXPECT_FALSE(ProfileWriteString("A", nullptr, "2", path.c_str()));
    EXPECT_FALSE(ProfileWriteString("A", "k", nullptr, path.c_str()));
    EXPECT_FALSE(ProfileWriteString("A", "k", "2", nullptr));
    // After the null-argument failures, the file is byte for byte as written, and no file with the
    // ".new" suffix is left behind.
    EXPECT_EQ(ReadText(path), "[A]\r\nk=1\r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

#ifndef _WIN32  // the portable writer serves the native build; Windows has its own
TEST(PrivateProfileWrite, AFileThatCannotBeExaminedIsAFailedWriteNotACrash) {
    TempDir dir;
    const std::string loop = dir.File("loop.ini");
    // A link that points to itself cannot be resolved, so both reading and writing must fail
    // without following it.
    std::filesystem::create_symlink(loop, loop);  // examining it fails with "too many levels of links"
    EXPECT_FALSE(ProfileWriteString("A", "k", "1", loop.c_str()));
    EXPECT_EQ(ProfileGetInt("A", "k", 7, loop.c_str()), 7u);
    // The link itself is still a link and has not been replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(loop));
}
#endif

}  // namespace
}  // namespace zamfor
