// The reference bitmaps as the Windows executable carries them.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/Bmp.h"
#include "platform/win32/Win32Desktop.h"
#include "BuildPaths.h"

namespace zamfor {
namespace {

const std::string kBitmapDir = std::string(ZAMFOR_SOURCE_DIR) + "/resources/bitmaps";

std::set<uint16_t> FileIds() {
    std::set<uint16_t> ids;
    for (const auto& entry : std::filesystem::directory_iterator(kBitmapDir)) {
        if (entry.path().extension() == ".bmp") ids.insert(uint16_t(std::stoi(entry.path().stem().string())));
    }
    return ids;
}

BOOL CALLBACK CollectId(HMODULE, LPCSTR, LPSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::set<uint16_t>*>(ids)->insert(uint16_t(uintptr_t(name)));
    return TRUE;
}

TEST(Win32Resources, EveryReferenceBitmapLoadsAsItsFilePixelForPixel) {
    const std::set<uint16_t> files = FileIds();
    ASSERT_FALSE(files.empty()) << kBitmapDir;
    std::set<uint16_t> resources;
    EnumResourceNamesA(nullptr, MAKEINTRESOURCEA(2) /* RT_BITMAP */, CollectId, reinterpret_cast<LONG_PTR>(&resources));
    EXPECT_EQ(resources, files);

    Win32Desktop desktop;
    for (uint16_t id : files) {
        PixelImage expected;
        ASSERT_TRUE(ReadBmpFile(kBitmapDir + "/" + std::to_string(id) + ".bmp", expected)) << id;
        const PixelImage loaded = desktop.LoadBitmapA(id);
        EXPECT_EQ(loaded.Width(), expected.Width()) << id;
        EXPECT_EQ(loaded.Height(), expected.Height()) << id;
        EXPECT_TRUE(loaded == expected) << "bitmap " << id << " differs from its file";
    }
}

TEST(Win32Resources, AMissingBitmapResourceLoadsAsEmpty) {
    Win32Desktop desktop;
    EXPECT_TRUE(desktop.LoadBitmapA(65000).IsEmpty());
}

}  // namespace
}  // namespace zamfor
