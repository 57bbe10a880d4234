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

TEST(ModulePath, AnUnknownProgramPathGivesNoFile) {
    SimDesktop desktop;
    EXPECT_EQ(FileBesideExecutable(desktop, "bps.txt"), "");
    desktop.SetModuleFileName("C:\\Zamfor\\Zamfor.exe");
    EXPECT_EQ(FileBesideExecutable(desktop, "Quellon.ini"), "C:\\Zamfor\\Quellon.ini");
}

}  // namespace
}  // namespace zamfor
