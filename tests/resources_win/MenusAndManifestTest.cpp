// The menu bar and the tray menu, the version and the manifest.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "resource.h"

namespace {

struct Item {
    UINT command;          // 0 for a separator
    const wchar_t* text;   // nullptr for a separator
};

struct Popup {
    const wchar_t* title;
    std::vector<Item> items;
};

std::wstring TextAt(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, position, text, 128, MF_BYPOSITION);
    return text;
}

void ExpectMenu(int id, const std::vector<Popup>& popups) {
    const HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), int(popups.size()));
    for (UINT p = 0; p < popups.size(); ++p) {
        EXPECT_EQ(TextAt(menu, p), popups[p].title);
        const HMENU popup = GetSubMenu(menu, int(p));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetMenuItemCount(popup), int(popups[p].items.size()));
        for (UINT i = 0; i < popups[p].items.size(); ++i) {
            const Item& expected = popups[p].items[i];
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID;
            ASSERT_TRUE(GetMenuItemInfoW(popup, i, TRUE, &info));
            SCOPED_TRACE(testing::Message() << "menu " << id << " popup " << p << " item " << i);
            if (!expected.text) {
                EXPECT_TRUE(info.fType & MFT_SEPARATOR);
                continue;
            }
            EXPECT_FALSE(info.fType & MFT_SEPARATOR);
            EXPECT_EQ(info.wID, expected.command);
            EXPECT_EQ(TextAt(popup, i), expected.text);
        }
    }
    DestroyMenu(menu);
}

TEST(Menus, TheMenuBar) {
    ExpectMenu(IDR_MAIN_MENU, {
        {L"Options", {{32771, L"Program options"}, {32793, L"Learn the game's look..."}, {0, nullptr}, {32772, L"Request a feature"}}},
        {L"Rooms", {{32778, L"Pogo"}}},
        {L"Help", {{32774, L"About Zamfor"}, {0, nullptr}, {32775, L"Website"}, {32781, L"Instructions"},
                   {0, nullptr}, {32777, L"&Submit a bug report"}}},
    });
}

TEST(Menus, TheTrayIconsMenu) {
    ExpectMenu(IDR_TRAY_MENU, {
        {L"POPUP", {{32789, L"Restore"}, {0, nullptr}, {32791, L"Options"}, {0, nullptr}, {57665, L"Exit"}}},
    });
}

std::string ResourceText(LPCSTR id, LPCSTR type) {
    const HRSRC found = FindResourceA(nullptr, id, type);
    if (!found) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    return data ? std::string(data, SizeofResource(nullptr, found)) : std::string();
}

TEST(Manifest, DeclaresPerMonitorDpiAwarenessWithFallbacksAndCommonControls6) {
    const std::string manifest = ResourceText(MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty());
    // Windows 8.1 and 10 before 1607 read only dpiAware: per-monitor there too.
    EXPECT_NE(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>"),
              std::string::npos);
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "PerMonitorV2, PerMonitor</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    // And the system took it so: this test program carries the same manifest.
    // (Wine 8.0 makes every process per-monitor aware, the v1 context,
    // whatever its manifest says; Windows 10 gives this one per-monitor v2,
    // whose awareness is per-monitor too.)
    EXPECT_TRUE(IsProcessDPIAware());
    using ThreadContext = HANDLE(WINAPI*)();
    using AwarenessOf = int(WINAPI*)(HANDLE);
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    const auto threadContext = reinterpret_cast<ThreadContext>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    const auto awarenessOf = reinterpret_cast<AwarenessOf>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    ASSERT_TRUE(threadContext && awarenessOf);
    EXPECT_EQ(awarenessOf(threadContext()), 2);  // DPI_AWARENESS_PER_MONITOR_AWARE
}

TEST(Version, NamesTheProgramAndItsVersion) {
    const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), MAKEINTRESOURCEA(16));  // RT_VERSION
    ASSERT_NE(found, nullptr);
    // VerQueryValue wants a writable copy.
    const auto* data = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    std::vector<BYTE> copy(data, data + SizeofResource(nullptr, found));
    copy.resize(copy.size() * 2);
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(6, 7));
    wchar_t* name = nullptr;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\StringFileInfo\\040904b0\\ProductName", reinterpret_cast<void**>(&name), &length));
    EXPECT_STREQ(name, L"Zamfor");
}

}  // namespace
