#include "ui/win32/ScaledPicture.h"

#include <cstring>

#include "imaging/ImageFiles.h"
#include "platform/win32/Dib.h"
#include "platform/win32/SystemFunction.h"
#include "ui/Dpi.h"

namespace zamfor {

OwnedBitmap ResizedCopy(HBITMAP source, int width, int height) {
    BITMAP info{};
    if (!source || width <= 0 || height <= 0 || !::GetObjectA(source, sizeof info, &info)) return {};
    const WindowDC screen(nullptr);
    if (!screen) return {};
    OwnedBitmap copy(::CreateCompatibleBitmap(screen.get(), width, height));
    MemoryDC from(screen.get()), to(screen.get());
    if (!copy || !from || !to) return {};
    const SelectedObject fromIn(from.get(), source);
    const SelectedObject toIn(to.get(), copy.get());
    if (!fromIn || !toIn) return {};
    // Halftone averages the pixels each target pixel covers; its brush
    // origin must be set again after the mode changes.
    ::SetStretchBltMode(to.get(), HALFTONE);
    ::SetBrushOrgEx(to.get(), 0, 0, nullptr);
    if (!::StretchBlt(to.get(), 0, 0, width, height, from.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY))
        return {};
    return copy;
}

namespace {

// A PNG compiled in as raw data; empty when there is none.
OwnedBitmap LoadDrawnPicture(HINSTANCE instance, uint16_t id) {
    const HRSRC found = ::FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));  // RT_RCDATA
    const HGLOBAL loaded = found ? ::LoadResource(instance, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    PixelImage image;
    if (!bytes || !ReadImageBytes(static_cast<const uint8_t*>(bytes), ::SizeofResource(instance, found), image))
        return {};
    const BITMAPINFO info = Bgr24Info(image.Width(), image.Height());
    void* bits = nullptr;
    OwnedBitmap bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return {};
    // Both are bottom-up 24-bit rows padded to four bytes.
    std::memcpy(bits, image.Bits(), image.SizeBytes());
    return bitmap;
}

SIZE SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    if (!bitmap || !::GetObjectA(bitmap, sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

}  // namespace

int WindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto dpiForWindow =
        SystemFunction<GetDpiForWindowFunction>(::GetModuleHandleA("user32.dll"), "GetDpiForWindow");
    if (dpiForWindow && window)
        if (const UINT dpi = dpiForWindow(window)) return int(dpi);
    const WindowDC screen(nullptr);
    return screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : kBaseDpi;
}

HICON LoadIconAt(HINSTANCE instance, uint16_t id, int size, int dpi) {
    const int pixels = DpiScale(size, dpi);
    return static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, pixels, pixels, 0));
}

OwnedBitmap LoadPictureAt(HINSTANCE instance, uint16_t id, int dpi) {
    OwnedBitmap picture(
        static_cast<HBITMAP>(::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0)));
    if (!picture || dpi == kBaseDpi) return picture;
    const SIZE base = SizeOf(picture.get());
    const int width = DpiScale(base.cx, dpi), height = DpiScale(base.cy, dpi);
    if (OwnedBitmap drawn = LoadDrawnPicture(instance, DrawnPictureId(id, DrawnScaleFor(dpi)))) {
        const SIZE size = SizeOf(drawn.get());
        if (size.cx == width && size.cy == height) return drawn;
        return ResizedCopy(drawn.get(), width, height);
    }
    return ResizedCopy(picture.get(), width, height);
}

}  // namespace zamfor
