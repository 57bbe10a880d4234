#include "ui/win32/ScaledPicture.h"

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

OwnedBitmap LoadPictureAt(HINSTANCE instance, uint16_t id, int dpi) {
    OwnedBitmap picture(
        static_cast<HBITMAP>(::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, 0)));
    if (!picture || dpi == kBaseDpi) return picture;
    BITMAP info{};
    if (!::GetObjectA(picture.get(), sizeof info, &info)) return {};
    return ResizedCopy(picture.get(), DpiScale(info.bmWidth, dpi), DpiScale(info.bmHeight, dpi));
}

}  // namespace zamfor
