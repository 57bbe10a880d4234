// The dialogs are laid out in dialog units of "MS Sans Serif" 8 pt. Without
// that font (Wine's own fonts are a separate package) the system falls back
// to another and every dialog gets the wrong size.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/Gdi.h"

namespace {

// A dialog template with no controls, built in memory: the header, no menu,
// the default class, an empty title, then the font.
std::vector<WORD> DialogTemplate(short width, short height, WORD points, const wchar_t* face) {
    DLGTEMPLATE header{};
    header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    header.cx = width;
    header.cy = height;
    std::vector<WORD> words(sizeof header / sizeof(WORD));
    std::memcpy(words.data(), &header, sizeof header);
    words.insert(words.end(), {0, 0, 0, points});
    for (const wchar_t* c = face; *c; ++c) words.push_back(WORD(*c));
    words.push_back(0);
    return words;
}

INT_PTR CALLBACK EmptyDialogProc(HWND, UINT message, WPARAM, LPARAM) noexcept { return message == WM_INITDIALOG; }

TEST(DialogFont, TheMainWindowsDialogGetsTheClientSizeWindowsGivesIt) {
    {
        const zamfor::WindowDC screen(nullptr);
        ASSERT_TRUE(screen);
        ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), 96) << "the sizes below are those at 96 DPI";
    }

    const std::vector<WORD> dialog = DialogTemplate(151, 202, 8, L"MS Sans Serif");
    const HWND hwnd = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                                 reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), nullptr,
                                                 EmptyDialogProc, 0);
    ASSERT_NE(hwnd, nullptr);
    RECT client{};
    ASSERT_TRUE(GetClientRect(hwnd, &client));
    // The face the font maps to, not the one the template asked for.
    char face[LF_FACESIZE] = {};
    {
        const zamfor::WindowDC dc(hwnd);
        ASSERT_TRUE(dc);
        const zamfor::SelectedObject font(dc.get(), reinterpret_cast<HGDIOBJ>(SendMessageA(hwnd, WM_GETFONT, 0, 0)));
        ASSERT_TRUE(font);
        ASSERT_GT(GetTextFaceA(dc.get(), sizeof face, face), 0);
    }
    DestroyWindow(hwnd);

    EXPECT_STREQ(face, "MS Sans Serif");
    EXPECT_EQ(client.right, 227);
    EXPECT_EQ(client.bottom, 328);
}

}  // namespace
