// What the window tests share: message pumping, pictures of windows and
// bitmaps to compare, a fresh folder for a settings file, and the skinned
// main-window base on its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/Gdi.h"
#include "resource.h"
#include "ui/MainWindowLayout.h"
#include "ui/win32/SkinDialog.h"

namespace zamfor::testing {

inline void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// A picture as 32-bit pixels, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bits;
    uint32_t At(int x, int y) const { return bits[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF; }
    friend bool operator==(const Pixels&, const Pixels&) = default;
};

inline Pixels ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
    Pixels p{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    if (!GetDIBits(dc, bitmap, 0, UINT(height), p.bits.data(), &info, DIB_RGB_COLORS)) p.bits.clear();
    return p;
}

// A bitmap resource of this program, as it is stored.
inline Pixels ResourcePixels(uint16_t id) {
    const zamfor::OwnedBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    BITMAP info{};
    if (!bitmap || !GetObjectA(bitmap.get(), sizeof info, &info)) return {};
    const zamfor::WindowDC screen(nullptr);
    return ReadBitmap(screen.get(), bitmap.get(), info.bmWidth, info.bmHeight);
}

// A control's client area as it draws it into a DC of ours (WM_PRINTCLIENT),
// whatever covers it on the screen.
inline Pixels PrintClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const zamfor::WindowDC screen(nullptr);
    zamfor::MemoryDC memory(screen.get());
    zamfor::OwnedBitmap bitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    {
        const zamfor::SelectedObject in(memory.get(), bitmap.get());
        SendMessageA(window, WM_PRINTCLIENT, WPARAM(memory.get()), PRF_CLIENT);
    }
    return ReadBitmap(screen.get(), bitmap.get(), client.right, client.bottom);
}

// What the screen shows of a window's client area.
inline Pixels ScreenClient(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const zamfor::WindowDC dc(window);
    zamfor::MemoryDC memory(dc.get());
    zamfor::OwnedBitmap bitmap(CreateCompatibleBitmap(dc.get(), client.right, client.bottom));
    {
        const zamfor::SelectedObject in(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, client.right, client.bottom, dc.get(), 0, 0, SRCCOPY);
    }
    return ReadBitmap(dc.get(), bitmap.get(), client.right, client.bottom);
}

// A fresh folder under the temporary folder, removed with what it holds.
class TempFolder {
public:
    TempFolder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        static int count = 0;
        path_ = std::string(temp) + "zamfor-ui-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count);
        CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((path_ + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string file = path_ + "\\" + found.cFileName;
                SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                DeleteFileA(file.c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(path_.c_str());
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return path_ + "\\" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline bool FileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The skinned base with its buttons in the main window's pixel places, as the
// main window puts them, and its parts open to the test.
class SkinWindow : public CSkinDialog {
public:
    SkinWindow() : CSkinDialog(GetModuleHandleA(nullptr), IDD_ZAMFOR_DIALOG, IDB_SKIN) {}
    using CSkinDialog::autoPlayButton;
    using CSkinDialog::collapseButton;
    using CSkinDialog::expanded;
    using CSkinDialog::playHintButton;
    using CSkinDialog::showHintButton;

    // Created, shown and painted. Only the active window's buttons take the
    // hover; a test that does not need it leaves the activation alone.
    bool Open(bool active) {
        if (!Create(nullptr)) return false;
        ShowWindow(Hwnd(), active ? SW_SHOW : SW_SHOWNOACTIVATE);
        if (active) SetActiveWindow(Hwnd());
        UpdateWindow(Hwnd());
        Pump();
        return true;
    }

protected:
    bool OnInitDialog() override {
        CSkinDialog::OnInitDialog();
        for (const ControlPlace& b : kButtonPlaces)
            SetWindowPos(Item(b.id), nullptr, b.rect.left, b.rect.top, b.rect.Width(), b.rect.Height(),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        return true;
    }
};

}  // namespace zamfor::testing
