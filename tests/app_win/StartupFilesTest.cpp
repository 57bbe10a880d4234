// The main window's start when the files beside the program lie in a folder
// whose name the code page cannot spell, when the program's own path cannot
// be told, and when it is too long for the settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "MainWindowFixture.h"
#include "UiTestSupport.h"
#include "WideFolder.h"

namespace zamfor {
namespace {

using testing::MainWindowHarness;
using testing::WideFolder;

// Reads the extended style's topmost bit.
bool IsTopmost(HWND window) { return (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

TEST(MainWindowStartOutsideTheCodePage, ReadsItsSettingsAndPlaysItsSoundFromThere) {
    // The folder's name cannot be written in the ANSI code page.
    WideFolder folder;
    ASSERT_TRUE(folder.Made());
    folder.Put("Quellon.ini", "[GENERAL]\r\nAlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=chime.wav\r\n");
    // Any file will do: the sound service only records the path it is given.
    folder.Put("chime.wav", "RIFF");
    MainWindowHarness w;
    w.desktop.exePath = folder.File("Zamfor.exe");
    ASSERT_TRUE(w.Open());
    EXPECT_FALSE(IsTopmost(w.hwnd));
    ASSERT_EQ(w.sounds.size(), 1u);
    // The path comes back in the same form the folder gives, so the wide name survived.
    EXPECT_EQ(w.sounds[0], folder.File("chime.wav"));
    // Nothing to tell, since every file was reached.
    EXPECT_TRUE(w.told.empty());
    // The bug report carries the file's text.
    w.window->SubmitBugReport();
    ASSERT_EQ(w.reports.size(), 1u);
    // The report carries the file's text exactly as it lies on disk.
    EXPECT_EQ(w.reports[0].settingsText, folder.Read("Quellon.ini"));
}

TEST(MainWindowStartWithoutItsPath, SaysWhatItCannotReachAndLooksNowhereElse) {
    struct Case {
        const char* name;
        bool appData;
        bool userCopy;
        const char* said;
    };
    // A user's copy needs the application data folder, so no case has the copy without it.
    const Case cases[] = {
        {"the user's copy is read", true, true, "read from and saved to"},
        {"a user's copy can be made", true, false, "Changed settings go to"},
        {"nowhere to save", false, false, "cannot be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder appData;
        // Each case has its own application data folder, so copies never leak between cases.
        const std::string userFolder = appData.File("Zamfor");
        if (c.userCopy) {
            ASSERT_TRUE(CreateDirectoryA(userFolder.c_str(), nullptr));
            testing::WriteText(userFolder + "\\Quellon.ini",
                               "[GENERAL]\r\nAlwaysOnTop:=0\r\n[SOUND]\r\nPlaySoundOnStart2:=1\r\nSoundFile:=Quellon.wav\r\n");
        }
        {
            MainWindowHarness w;
            // The desktop now reports an empty module path.
            w.desktop.moduleUnknown = true;
            if (c.appData) w.desktop.appDataFolder = appData.Path();
            ASSERT_TRUE(w.Open());
                // Exactly one message, whichever way the settings end up.
                ASSERT_EQ(w.told.size(), 1u);
            EXPECT_NE(w.told[0].find("cannot tell which folder"), std::string::npos) << w.told[0];
            EXPECT_NE(w.told[0].find(c.said), std::string::npos) << w.told[0];
            // Only the user's copy turns AlwaysOnTop off; without it the window keeps its default
            // of topmost.
            EXPECT_EQ(IsTopmost(w.hwnd), !c.userCopy);
            // Not the sound at the root of the current drive.
            EXPECT_TRUE(w.sounds.empty());
        }
        // Cleanup runs for every case; for cases that made no copy both calls simply fail.
        DeleteFileA((userFolder + "\\Quellon.ini").c_str());
        RemoveDirectoryA(userFolder.c_str());
    }
}

TEST(MainWindowStartFromALongPath, SaysTheSettingsFileCannotLieBesideIt) {
    testing::TempFolder appData;
    // The folder's path is 3 + 120 + 1 + 140 = 264 characters, so with a backslash the settings
    // file beside it reaches 276, beyond MAX_PATH's 260.
    const std::string program = "C:\\" + std::string(120, 'a') + "\\" + std::string(140, 'b');
    {
        MainWindowHarness w;
        w.desktop.exePath = program + "\\Zamfor.exe";
        w.desktop.appDataFolder = appData.Path();
        ASSERT_TRUE(w.Open());
        ASSERT_EQ(w.told.size(), 1u);
        // The message says the path is too long, names the program's folder, and names the user's
        // copy as where the settings go.
        EXPECT_NE(w.told[0].find("too long"), std::string::npos) << w.told[0];
        EXPECT_NE(w.told[0].find(program), std::string::npos) << w.told[0];
        EXPECT_NE(w.told[0].find(appData.File("Zamfor\\Quellon.ini")), std::string::npos) << w.told[0];
    }
    // Once the user's copy exists it holds the settings: nothing to tell.
    const std::string userFolder = appData.File("Zamfor");
    // The application data folder is fresh, so its Zamfor folder cannot exist yet.
    ASSERT_TRUE(CreateDirectoryA(userFolder.c_str(), nullptr));
    testing::WriteText(userFolder + "\\Quellon.ini", "[GENERAL]\r\nAlwaysOnTop:=0\r\n");
    {
        MainWindowHarness w;
        w.desktop.exePath = program + "\\Zamfor.exe";
        w.desktop.appDataFolder = appData.Path();
        ASSERT_TRUE(w.Open());
        // With the user's copy in place the long path no longer matters.
        EXPECT_TRUE(w.told.empty());
        // Not topmost shows the user's copy was the file read.
        EXPECT_FALSE(IsTopmost(w.hwnd));
    }
    DeleteFileA((userFolder + "\\Quellon.ini").c_str());
    RemoveDirectoryA(userFolder.c_str());
}

}  // namespace
}  // namespace zamfor
