#include "platform/ModulePath.h"

#include <gtest/gtest.h>

#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

TEST(ModulePath, TheFileTakesTheExecutablesFolder) {
    struct Case {
        const char* module;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Games\\Zamfor\\Zamfor.exe", "C:\\Games\\Zamfor\\bps.txt"},
        {"C:\\Zamfor.exe", "C:\\bps.txt"},
        {"\\\\server\\share\\Zamfor.exe", "\\\\server\\share\\bps.txt"},
        {"Zamfor.exe", "bps.txt"},      // no folder: the working folder
        {"C:\\odd\\", "C:\\odd\\bps.txt"},
        {"", "bps.txt"},
#ifndef _WIN32
        {"/opt/zamfor/zamfor-tool", "/opt/zamfor/bps.txt"},
#endif
    };
    for (const Case& c : cases) EXPECT_EQ(PathBesideModule(c.module, "bps.txt"), c.expected) << c.module;
}

TEST(ModulePath, AFileInAFolder) {
#ifdef _WIN32
    EXPECT_EQ(PathInFolder("C:\\Users\\me\\AppData", "Zamfor"), "C:\\Users\\me\\AppData\\Zamfor");
#else
    EXPECT_EQ(PathInFolder("/home/me/.config", "Zamfor"), "/home/me/.config/Zamfor");
#endif
    EXPECT_EQ(PathInFolder("C:\\AppData\\", "Zamfor"), "C:\\AppData\\Zamfor");
    // An unknown folder gives no path rather than the working folder.
    EXPECT_EQ(PathInFolder("", "Quellon.ini"), "");
}

TEST(ModulePath, TheExecutablesFolderHasNoTrailingBackslash) {
    EXPECT_EQ(ExecutableDirectory("C:\\Games\\Zamfor\\Zamfor.exe"), "C:\\Games\\Zamfor");
    EXPECT_EQ(ExecutableDirectory("C:\\Zamfor.exe"), "C:");
    EXPECT_EQ(ExecutableDirectory("Zamfor.exe"), "");
}

TEST(ModulePath, ASoundFileIsTakenInTheFolderUnlessItNamesADrive) {
    struct Case {
        const char* directory;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Games\\Zamfor", "Quellon.wav", "C:\\Games\\Zamfor\\Quellon.wav"},
        {"C:\\Games\\Zamfor", "sounds\\pop.wav", "C:\\Games\\Zamfor\\sounds\\pop.wav"},
        {"C:\\Games\\Zamfor", "D:\\pop.wav", "D:\\pop.wav"},
        {"C:\\Games\\Zamfor", "d:pop.wav", "d:pop.wav"},
        {"C:/Games//Zamfor/", "pop.wav", "C:\\Games\\Zamfor\\pop.wav"},
        {"C:\\Games\\\\\\Zamfor\\\\", "pop.wav", "C:\\Games\\Zamfor\\pop.wav"},
        {"", "pop.wav", "\\pop.wav"},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.directory, c.file), c.expected) << c.directory << " " << c.file;
}

TEST(ModulePath, AnUnknownProgramPathGivesNoFile) {
    SimDesktop desktop;
    EXPECT_EQ(FileBesideExecutable(desktop, "bps.txt"), "");
    desktop.SetModuleFileName("C:\\Zamfor\\Zamfor.exe");
    EXPECT_EQ(FileBesideExecutable(desktop, "Quellon.ini"), "C:\\Zamfor\\Quellon.ini");
}

}  // namespace
}  // namespace zamfor
