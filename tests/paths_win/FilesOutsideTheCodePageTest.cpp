// What the program reads and writes by path, in a folder whose name the
// system's code page cannot spell: the settings file and the user's copy, the
// cell layout, pictures and the bug report, the help page, and the program's
// own path, as the system tells it to a program started from such a folder,
// and zamfor-tool.exe given such paths on its command line.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "WideFolder.h"
#include "imaging/ImageFiles.h"
#include "platform/Bmp.h"
#include "platform/Files.h"
#include "platform/ModulePath.h"
#include "platform/win32/Win32Desktop.h"
#include "look/CellLayoutFile.h"
#include "settings/Config.h"
#include "settings/SettingsLocation.h"
#include "support/Addresses.h"
#include "support/BugReportFile.h"
#include "support/HelpTarget.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

using testing::WideFolder;

class OutsideTheCodePage : public ::testing::Test {
protected:
    void SetUp() override {
        // Wine's test prefix: the names below are outside it.
        ASSERT_EQ(GetACP(), 1252u);
        ASSERT_TRUE(folder.Made());
    }
    WideFolder folder;
};

TEST_F(OutsideTheCodePage, SettingsAreReadAndWrittenBesideTheProgram) {
    folder.Put("Quellon.ini", "[SPEED]\r\nPlaySpeed:=9\r\n");
    const SettingsLocation where(folder.File("Zamfor.exe"), "");
    EXPECT_TRUE(SettingsFileExists(where.Beside()));
    Settings loaded;
    LoadSettings(loaded, where);
    EXPECT_EQ(loaded.PlaySpeed, 9);

    SettingsValues chosen;
    chosen.PlaySpeed = 2;
    EXPECT_EQ(SaveSettings(chosen, where), folder.File("Quellon.ini"));
    EXPECT_NE(folder.Read("Quellon.ini").find("PlaySpeed:=2\r\n"), std::string::npos) << folder.Read("Quellon.ini");
}

TEST_F(OutsideTheCodePage, TheUsersCopyIsMadeAndReadInTheirFolder) {
    // The program's folder is gone: no file can be written there.
    const SettingsLocation where(folder.File("gone\\Zamfor.exe"), folder.File("AppData"));
    ASSERT_TRUE(CreateDirectoryW(testing::WideOf(folder.File("AppData")).c_str(), nullptr));
    SettingsValues chosen;
    chosen.PlaySpeed = 7;
    const std::string userCopy = folder.File("AppData\\Zamfor\\Quellon.ini");
    EXPECT_EQ(SaveSettings(chosen, where), userCopy);
    EXPECT_TRUE(folder.Has("AppData\\Zamfor\\Quellon.ini"));
    EXPECT_STREQ(where.ToRead().Path(), userCopy.c_str());
    Settings loaded;
    LoadSettings(loaded, where);
    EXPECT_EQ(loaded.PlaySpeed, 7);
}

// The file stays in the code page the profile calls write: a name of that
// code page goes in as its one byte and comes back as it was.
TEST_F(OutsideTheCodePage, TheSettingsFileKeepsItsCodePage) {
    const CConfig config(folder.File("Zamfor.exe").c_str());
    SettingsValues chosen;
    chosen.SoundFile = "C:\\Sons\\caf\xC3\xA9.wav";
    ASSERT_TRUE(SaveSettings(chosen, config));
    EXPECT_NE(folder.Read("Quellon.ini").find("SoundFile:=C:\\Sons\\caf\xE9.wav\r\n"), std::string::npos)
        << folder.Read("Quellon.ini");
    Settings loaded;
    LoadSettings(loaded, config);
    EXPECT_EQ(loaded.SoundFile, chosen.SoundFile);
}

TEST(SettingsFileCanHold, OnlyWhatTheCodePageSpellsExactly) {
    ASSERT_EQ(GetACP(), 1252u);
    const struct {
        const char* value;
        bool held;
    } cases[] = {
        {"C:\\Sounds\\pop.wav", true},
        {"caf\xC3\xA9.wav", true},
        {"", true},
        {"\xCE\xA9.wav", false},           // Greek Omega
        {"\xE6\x9D\xB1.wav", false},       // a Japanese letter
        {"\xC4\x80.wav", false},           // A with macron: the system would write a plain A
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsFileCanHold(c.value), c.held) << c.value;
}

TEST_F(OutsideTheCodePage, TheCellLayoutIsLoaded) {
    folder.Put("bps.txt", "{1,2,3,4}\n{5,6,7,8}\n");
    const std::vector<Rect> rects = LoadCellLayout(folder.File("bps.txt"));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].left, 5);
}

TEST_F(OutsideTheCodePage, PicturesAndTheBugReportAreWritten) {
    const PixelImage picture(6, 4, 0x00336699);
    ASSERT_TRUE(WriteBmpFile(folder.File("board.bmp"), picture));
    PixelImage back;
    ASSERT_TRUE(ReadBmpFile(folder.File("board.bmp"), back));
    EXPECT_EQ(back.Width(), 6);
    ASSERT_TRUE(WritePngFile(folder.File("shot.png"), picture));
    ASSERT_TRUE(ReadImageFile(folder.File("shot.png"), back));
    EXPECT_EQ(back.Height(), 4);

    BugReportContext context;
    context.boardPicture = &picture;
    ASSERT_TRUE(WriteBugReport(folder.File("report.txt"), context, "lost"));
    EXPECT_NE(folder.Read("report.txt").find("Board picture: report.bmp"), std::string::npos);
    EXPECT_TRUE(folder.Has("report.bmp"));
}

TEST_F(OutsideTheCodePage, TheHelpPageBesideTheProgramIsFound) {
    const std::string program = folder.File("Zamfor.exe");
    EXPECT_EQ(HelpFileTarget(program, IsFileAt), kHelpPage);
    folder.Put("Zamfor.html", "<html></html>");
    EXPECT_EQ(HelpFileTarget(program, IsFileAt), folder.File("Zamfor.html"));
}

// Windows' plain paths stop at MAX_PATH; the long form has no such limit but
// takes the path as it is, so it must be made full first.
TEST(LongPaths, TakeTheLongFormMadeFull) {
    const std::string deep = "C:\\" + std::string(300, 'd');
    const std::wstring wideDeep = testing::WideOf(deep);
    wchar_t current[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, current);
    const std::wstring drive = std::wstring(current).substr(0, 2);
    const struct {
        std::string path;
        std::wstring expected;
    } cases[] = {
        {"C:\\Games\\Quellon.ini", L"C:\\Games\\Quellon.ini"},  // short: as it is
        {deep, L"\\\\?\\" + wideDeep},
        {"C:/x/./y/../" + std::string(300, 'd'), L"\\\\?\\C:\\x\\" + std::wstring(300, L'd')},
        {"\\\\server\\share\\" + std::string(300, 's'), L"\\\\?\\UNC\\server\\share\\" + std::wstring(300, L's')},
        {"\\\\?\\" + deep, L"\\\\?\\" + wideDeep},
        {"\\" + std::string(300, 'r'), L"\\\\?\\" + drive + L"\\" + std::wstring(300, L'r')},
    };
    for (const auto& c : cases) EXPECT_EQ(WidePath(c.path), c.expected) << c.path.substr(0, 40);
}

TEST(LongPaths, FilesInAFolderBeyondMaxPath) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring top = std::wstring(temp) + L"zamfor-long-" + std::to_wstring(GetCurrentProcessId());
    std::wstring folder = L"\\\\?\\" + top;
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    for (int i = 0; i < 4; ++i) {
        folder += L"\\" + std::wstring(60, wchar_t(L'a' + i)) + WideFolder::kName;
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    }
    const std::string path = testing::Utf8Of(folder.substr(4)) + "\\bps.txt";
    ASSERT_GT(path.size(), size_t(MAX_PATH));
    {
        std::ofstream out = OutputFile(path, std::ios::binary);
        out << "{1,2,3,4}\n";
        EXPECT_TRUE(out.good());
    }
    EXPECT_TRUE(IsFileAt(path));
    EXPECT_EQ(LoadCellLayout(path).size(), 1u);
    testing::RemoveTree(L"\\\\?\\" + top);
}

// A Linux path as Wine shows it: on drive Z: with backslashes.
std::wstring WinePath(std::string path) {
    if (!path.empty() && path[0] == '/') path = "Z:" + path;
    for (char& c : path)
        if (c == '/') c = '\\';
    return testing::WideOf(path);
}

// zamfor-tool.exe with these arguments; its exit code and what it printed.
DWORD RunTool(const std::wstring& arguments, const WideFolder& folder, std::string& printed) {
    const std::wstring log = testing::WideOf(folder.File("tool.log"));
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE out = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return DWORD(-1);
    std::wstring command = L"\"" + WinePath(ZAMFOR_TOOL_EXE) + L"\" " + arguments;
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = out;
    PROCESS_INFORMATION pi{};
    DWORD code = DWORD(-1);
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        if (WaitForSingleObject(pi.hProcess, 120000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
        else TerminateProcess(pi.hProcess, 1);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    }
    CloseHandle(out);
    printed = folder.Read("tool.log");
    return code;
}

// The tool takes its file names from the wide command line.
TEST_F(OutsideTheCodePage, TheToolRendersAndReadsThere) {
    const std::wstring shot = L"\"" + testing::WideOf(folder.File("shot.png")) + L"\"";
    const std::wstring truth = L"\"" + testing::WideOf(folder.File("truth.txt")) + L"\"";
    std::string printed;
    ASSERT_EQ(RunTool(L"render --screen board --seed 11 --window --truth " + truth + L" --out " + shot, folder, printed),
              0u)
        << printed;
    EXPECT_EQ(folder.Read("truth.txt").rfind("screen board\n", 0), 0u);
    folder.Put("bps.txt", WideFolder::ReadUtf8Path(testing::Utf8Of(WinePath(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt"))));
    const std::wstring bps = L"\"" + testing::WideOf(folder.File("bps.txt")) + L"\"";
    ASSERT_EQ(RunTool(L"read --bps " + bps + L" " + shot, folder, printed), 0u) << printed;
    EXPECT_EQ(printed.rfind("screen board", 0), 0u) << printed;
    EXPECT_NE(printed.find("layout primary"), std::string::npos) << printed;
}

constexpr wchar_t kChildReport[] = L"ZAMFOR_PATHS_CHILD_REPORT";

TEST_F(OutsideTheCodePage, AProgramStartedThereKnowsItsPathAndFindsItsFiles) {
    if (_wgetenv(kChildReport)) GTEST_SKIP() << "the child runs only its own test";
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    const std::string copy = folder.File("paths_win_tests.exe");
    ASSERT_TRUE(CopyFileW(self, testing::WideOf(copy).c_str(), FALSE));
    folder.Put("bps.txt", "{1,2,3,4}\n{5,6,7,8}\n{9,10,11,12}\n");
    const std::string report = folder.File("child.txt");

    std::wstring command = L"\"" + testing::WideOf(copy) + L"\" --gtest_filter=ProgramInAFolder.InAChildProcess";
    SetEnvironmentVariableW(kChildReport, testing::WideOf(report).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(kChildReport, nullptr);
    ASSERT_TRUE(started);
    DWORD code = DWORD(-1);
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0) GetExitCodeProcess(pi.hProcess, &code);
    else TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(folder.Read("child.txt"), "module " + copy + "\ncells 3\n");
}

TEST(ProgramInAFolder, InAChildProcess) {
    const wchar_t* report = _wgetenv(kChildReport);
    if (!report) GTEST_SKIP() << "run by OutsideTheCodePage.AProgramStartedThereKnowsItsPathAndFindsItsFiles";
    Win32Desktop desktop;
    const std::string text = "module " + desktop.GetModuleFileNameW() + "\ncells " +
                             std::to_string(LoadCellLayout(FileBesideExecutable(desktop, "bps.txt")).size()) + "\n";
    FILE* out = _wfopen(report, L"wb");
    ASSERT_NE(out, nullptr);
    fwrite(text.data(), 1, text.size(), out);
    fclose(out);
}

}  // namespace
}  // namespace zamfor
