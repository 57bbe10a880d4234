#include "platform/ModulePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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
        {"C:\\odd\\", "C:\\odd\\bps.txt"},
        // No folder, no file: a bare name would be looked for in the current
        // folder, and the profile calls take it to the Windows folder.
        {"Zamfor.exe", ""},
        {"", ""},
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

TEST(ModulePath, ASoundFileIsPlacedAsWindowsPlacesAPath) {
    struct Case {
        const char* directory;
        const char* file;
        const char* expected;
    };
    const Case cases[] = {
        // Inside the program's folder.
        {"C:\\Games\\Zamfor", "Quellon.wav", "C:\\Games\\Zamfor\\Quellon.wav"},
        {"C:\\Games\\Zamfor", "sounds\\pop.wav", "C:\\Games\\Zamfor\\sounds\\pop.wav"},
        {"C:", "pop.wav", "C:\\pop.wav"},  // the program at a drive's root
        // Forward slashes and doubled separators.
        {"C:/Games//Zamfor/", "pop.wav", "C:\\Games\\Zamfor\\pop.wav"},
        {"C:\\Games\\\\\\Zamfor\\\\", "sounds//pop.wav", "C:\\Games\\Zamfor\\sounds\\pop.wav"},
        // A program on a share keeps the two backslashes that make it one.
        {"\\\\server\\share\\Zamfor", "pop.wav", "\\\\server\\share\\Zamfor\\pop.wav"},
        {"\\\\server\\\\share\\\\Zamfor\\", "pop.wav", "\\\\server\\share\\Zamfor\\pop.wav"},
        {"//server/share/Zamfor", "pop.wav", "\\\\server\\share\\Zamfor\\pop.wav"},
        {"\\\\?\\C:\\Games", "pop.wav", "\\\\?\\C:\\Games\\pop.wav"},
        // Files that stand on their own: a drive, a share.
        {"C:\\Games\\Zamfor", "D:\\pop.wav", "D:\\pop.wav"},
        {"C:\\Games\\Zamfor", "d:pop.wav", "d:pop.wav"},
        {"C:\\Games\\Zamfor", "\\\\nas\\sounds\\pop.wav", "\\\\nas\\sounds\\pop.wav"},
        {"C:\\Games\\Zamfor", "//nas/sounds/pop.wav", "//nas/sounds/pop.wav"},
        {"", "D:\\pop.wav", "D:\\pop.wav"},
        // A rooted file starts at the program's drive or share.
        {"C:\\Games\\Zamfor", "\\Sounds\\pop.wav", "C:\\Sounds\\pop.wav"},
        {"C:", "/pop.wav", "C:\\pop.wav"},
        {"\\\\server\\share\\Zamfor", "\\pop.wav", "\\\\server\\share\\pop.wav"},
        {"\\\\server\\share", "\\pop.wav", "\\\\server\\share\\pop.wav"},
        {"\\\\?\\C:\\Games", "\\pop.wav", "\\\\?\\C:\\pop.wav"},
        // Nothing to go by: no path rather than one at the current drive's root.
        {"", "pop.wav", ""},
        {"", "\\pop.wav", ""},
        {"Zamfor", "\\pop.wav", ""},
        {"C:\\Games\\Zamfor", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolvePath(c.directory, c.file), c.expected) << c.directory << " " << c.file;
}

// A path of n units as the call hands it over: cut to the buffer, and the
// buffer's size (GetModuleFileNameW) or the size needed (GetFullPathNameW)
// when it does not fit.
struct FakePathCall {
    size_t length;
    bool tellsNeed;
    int calls = 0;
    uint32_t operator()(char16_t* buffer, uint32_t size) {
        ++calls;
        const size_t copied = std::min<size_t>(length, size - 1);
        for (size_t i = 0; i < copied; ++i) buffer[i] = u'a' + char16_t(i % 26);
        buffer[copied] = 0;
        if (length < size) return uint32_t(length);
        return tellsNeed ? uint32_t(length + 1) : size;
    }
};

TEST(ModulePath, ALongPathIsAskedForAgainUntilItFits) {
    struct Case {
        size_t length;
        bool tellsNeed;
        bool whole;  // false: given up, empty
        int calls;
    };
    const Case cases[] = {
        {259, false, true, 1},     // MAX_PATH with its terminator
        {260, false, true, 2},     // the call's answer equals the buffer: cut
        {1000, false, true, 3},
        {1000, true, true, 2},     // straight to the size the call asked for
        {32767, false, true, 8},   // the longest a wide path can be
        {32768, false, false, 8},  // never a cut path
        {40000, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << (c.tellsNeed ? " told" : ""));
        FakePathCall call{c.length, c.tellsNeed};
        const std::u16string text = FillGrowing<char16_t>(std::ref(call));
        EXPECT_EQ(text.size(), c.whole ? c.length : 0u);
        if (c.whole) {
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(text.back(), u'a' + char16_t((c.length - 1) % 26));
        }
        EXPECT_EQ(call.calls, c.calls);
    }
    // A failed call gives no path at all.
    EXPECT_EQ(FillGrowing<char16_t>([](char16_t*, uint32_t) { return 0u; }), u"");
}

TEST(ModulePath, AnUnknownProgramPathGivesNoFile) {
    SimDesktop desktop;
    EXPECT_EQ(FileBesideExecutable(desktop, "bps.txt"), "");
    desktop.SetModuleFileName("C:\\Zamfor\\Zamfor.exe");
    EXPECT_EQ(FileBesideExecutable(desktop, "Quellon.ini"), "C:\\Zamfor\\Quellon.ini");
}

}  // namespace
}  // namespace zamfor
