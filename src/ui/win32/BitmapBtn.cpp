/*
 * Draws an owner-drawn push button from four bitmap resources loaded at the window's density, and
 * tracks hover by capturing the mouse when the pointer enters until WindowFromPoint finds another
 * window under it. OnAttached turns the button into an owner-drawn one and gets the hand cursor;
 * LoadBitmaps supplies the faces, which SetDpi reloads when the density changes. DrawItem, reached
 * through the reflected draw message, picks the face from the pressed state, hover_ and the
 * enabled state.
 */
#include "ui/win32/BitmapBtn.h"

#include <string>

#include "ui/win32/Dialog.h"
#include "ui/win32/ScaledPicture.h"

namespace zamfor {
namespace {

OwnedBitmap LoadResourceBitmap(uint16_t id, int dpi) { return LoadPictureAt(::GetModuleHandleA(nullptr), id, dpi); }

// The old help viewer carries the pointing-hand cursor that older systems
// lack; where it is gone the system's own hand stands in.
HCURSOR LoadHelpViewerHand(bool& owned) {
    owned = false;
    char windows[MAX_PATH] = {};
    // GetWindowsDirectoryA returns 0 on failure or the size it needs when the buffer is too small,
    // so both are rejected.
    const UINT n = ::GetWindowsDirectoryA(windows, MAX_PATH);
    if (n > 0 && n < MAX_PATH) {
        const std::string path = std::string(windows) + "\\winhlp32.exe";
        if (const HMODULE module = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
            const HCURSOR cursor = ::LoadCursorA(module, MAKEINTRESOURCEA(106));
            // The cursor is copied before FreeLibrary unloads the module it came from; owned then
            // tells the destructor to destroy the copy.
            const HCURSOR copy = cursor ? static_cast<HCURSOR>(::CopyIcon(cursor)) : nullptr;
            ::FreeLibrary(module);
            if (copy) {
                owned = true;
                return copy;
            }
        }
    }
    // A shared system cursor must not be destroyed, so owned stays false.
    return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32649));  // IDC_HAND, shared
}

}  // namespace

CBitmapBtn::~CBitmapBtn() {
    // The cursor is destroyed only when ownsCursor_ marks it as the copied one, never the shared
    // system hand.
    Detach();
    if (ownsCursor_) ::DestroyCursor(handCursor_);
}

void CBitmapBtn::OnAttached() {
    // The button type bits are replaced by BS_OWNERDRAW while its other low style bits stay, and
    // the tab stop is removed so keyboard focus does not move onto it.
    const LONG_PTR style = ::GetWindowLongPtrA(Hwnd(), GWL_STYLE);
    // The default button starts in its hover look, as if the pointer rested on it.
    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) hover_ = true;
    ::SendMessageA(Hwnd(), BM_SETSTYLE, WPARAM((style & 0xFFFF & ~BS_TYPEMASK) | BS_OWNERDRAW), TRUE);
    ::SetWindowLongPtrA(Hwnd(), GWL_STYLE, ::GetWindowLongPtrA(Hwnd(), GWL_STYLE) & ~WS_TABSTOP);
    if (!handCursor_) handCursor_ = LoadHelpViewerHand(ownsCursor_);
}

void CBitmapBtn::LoadBitmaps(uint16_t normal, uint16_t hover, uint16_t pressed, uint16_t disabled) {
    faces_ = ButtonFaces{normal, hover, pressed, disabled};
    normal_ = LoadResourceBitmap(normal, dpi_);
    hoverBitmap_ = LoadResourceBitmap(hover, dpi_);
    pressed_ = LoadResourceBitmap(pressed, dpi_);
    disabled_ = LoadResourceBitmap(disabled, dpi_);
    // A capture left from an earlier hover is released, so the new faces start in the normal look.
    hover_ = false;
    if (Hwnd() && ::GetCapture() == Hwnd()) ::ReleaseCapture();
    Invalidate();
}

void CBitmapBtn::SetDpi(int dpi) {
    if (dpi == dpi_) return;
    dpi_ = dpi;
    // Before LoadBitmaps there are no faces to reload; the new dpi is still kept for the first
    // load.
    if (!faces_.normal) return;
    // Not LoadBitmaps: the hover look and the capture stay as they are.
    normal_ = LoadResourceBitmap(faces_.normal, dpi_);
    hoverBitmap_ = LoadResourceBitmap(faces_.hover, dpi_);
    pressed_ = LoadResourceBitmap(faces_.pressed, dpi_);
    disabled_ = LoadResourceBitmap(faces_.disabled, dpi_);
    Invalidate();
}

HBITMAP CBitmapBtn::CurrentBitmap(bool pressed) const {
    // Pressed comes before hover and hover before disabled, so a disabled button under the pointer
    // shows its hover face.
    if (pressed) return pressed_.get();
    if (hover_) return hoverBitmap_.get();
    if (Hwnd() && !::IsWindowEnabled(Hwnd())) return disabled_.get();
    return normal_.get();
}

void CBitmapBtn::DrawItem(const DRAWITEMSTRUCT& item) const {
    const HBITMAP picture = CurrentBitmap((item.itemState & ODS_SELECTED) != 0);
    if (!picture) return;  // the button keeps whatever was there
    MemoryDC source(item.hDC);
    if (!source) return;
    const SelectedObject in(source.get(), picture);
    if (!in) return;
    // The bitmap is copied at the client's size from its top-left corner, without stretching.
    RECT client{};
    ::GetClientRect(Hwnd(), &client);
    ::BitBlt(item.hDC, 0, 0, client.right, client.bottom, source.get(), 0, 0, SRCCOPY);
}

void CBitmapBtn::Invalidate() const {
    if (Hwnd()) ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void CBitmapBtn::OnMouseMove(WPARAM flags, LPARAM point) {
    const bool leftDown = (flags & MK_LBUTTON) != 0;
    // Entering with the left button already held does not start a hover.
    if (leftDown && !hover_) return;
    if (::GetCapture() != Hwnd()) {
        // Only while one of our windows is active, so a pointer passing over
        // from another program leaves the button alone.
        const HWND owner = ::GetWindow(Hwnd(), GW_OWNER) ? ::GetWindow(Hwnd(), GW_OWNER) : ::GetParent(Hwnd());
        if (::GetActiveWindow() && owner) {
            hover_ = true;
            ::SetCapture(Hwnd());
            Invalidate();
        }
        return;
    }
    // Mouse coordinates are signed client values, turned into screen ones for WindowFromPoint.
    POINT screen{short(LOWORD(point)), short(HIWORD(point))};
    ::ClientToScreen(Hwnd(), &screen);
    const HWND under = ::WindowFromPoint(screen);
    if (!under || under == Hwnd()) return;
    if (hover_) {
        hover_ = false;
        Invalidate();
    }
    // Held down, the capture stays so that the press can still come back.
    if (!leftDown) ::ReleaseCapture();
}

LRESULT CBitmapBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    switch (message) {
    case kReflectedDrawItem:
        DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    case WM_MOUSEMOVE: {
        const LRESULT result = Default(message, wParam, lParam);
        OnMouseMove(wParam, lParam);
        return result;
    }
    case WM_KILLFOCUS: {
        const LRESULT result = Default(message, wParam, lParam);
        hover_ = false;
        Invalidate();
        return result;
    }
    case WM_CAPTURECHANGED:
        if (hover_) {
            ::ReleaseCapture();
            Invalidate();
        }
        return Default(message, wParam, lParam);
    case WM_SETCURSOR:
        // Without a hand cursor the default handling sets the cursor.
        if (!handCursor_) return Default(message, wParam, lParam);
        ::SetCursor(handCursor_);
        return TRUE;
    case WM_ERASEBKGND:
        // DrawItem's copy covers the whole client, so erasing first is not needed.
        return TRUE;
    default:
        return Default(message, wParam, lParam);
    }
}

}  // namespace zamfor
