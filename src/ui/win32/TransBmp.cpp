#include "ui/win32/TransBmp.h"

#include <cstring>

#include "platform/win32/Dib.h"

namespace zamfor {

CTransBmp CTransBmp::FromResource(HINSTANCE instance, uint16_t id) {
    return CTransBmp(static_cast<HBITMAP>(
        ::LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

CTransBmp CTransBmp::FromBitmap(OwnedBitmap bitmap) { return CTransBmp(std::move(bitmap)); }

CTransBmp CTransBmp::FromImage(const PixelImage& image) {
    if (image.IsEmpty()) return {};
    const BITMAPINFO info = Bgr24Info(image.Width(), image.Height());
    void* bits = nullptr;
    const HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return {};
    // Both are bottom-up 24-bit rows padded to four bytes.
    std::memcpy(bits, image.Bits(), image.SizeBytes());
    return CTransBmp(bitmap);
}

SIZE CTransBmp::GetSize() const {
    BITMAP info{};
    if (!bitmap_ || !::GetObjectA(bitmap_.get(), sizeof info, &info)) return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight};
}

OwnedBitmap CTransBmp::CreateMask(HDC dc) const {
    const SIZE size = GetSize();
    if (size.cx <= 0 || size.cy <= 0) return {};
    OwnedBitmap mask(::CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    MemoryDC image(dc), monochrome(dc);
    if (!mask || !image || !monochrome) return {};
    const SelectedObject imageIn(image.get(), bitmap_.get());
    const SelectedObject maskIn(monochrome.get(), mask.get());
    if (!imageIn || !maskIn) return {};
    // Copying colour to one bit turns the source DC's background colour into 1.
    ::SetBkColor(image.get(), RGB(255, 255, 255));
    if (!::BitBlt(monochrome.get(), 0, 0, size.cx, size.cy, image.get(), 0, 0, SRCCOPY)) return {};
    return mask;
}

bool CTransBmp::DrawTransparent(HDC dc, int x, int y) const {
    const SIZE size = GetSize();
    return StretchDrawTransparent(dc, x, y, size.cx, size.cy);
}

bool CTransBmp::StretchDrawTransparent(HDC dc, int x, int y, int width, int height) const {
    const SIZE size = GetSize();
    if (size.cx <= 0 || size.cy <= 0 || width <= 0 || height <= 0) return false;
    OwnedBitmap mask = CreateMask(dc);
    OwnedBitmap scratch(::CreateCompatibleBitmap(dc, width, height));
    MemoryDC work(dc), image(dc), masks(dc);
    if (!mask || !scratch || !work || !image || !masks) return false;
    const SelectedObject scratchIn(work.get(), scratch.get());
    const SelectedObject imageIn(image.get(), bitmap_.get());
    const SelectedObject maskIn(masks.get(), mask.get());
    if (!scratchIn || !imageIn || !maskIn) return false;

    // Monochrome sources take the text colour for 0 and the background for 1.
    ::SetTextColor(work.get(), RGB(0, 0, 0));
    ::SetBkColor(work.get(), RGB(255, 255, 255));
    ::SetStretchBltMode(work.get(), HALFTONE);
    ::SetBrushOrgEx(work.get(), 0, 0, nullptr);
    // XOR, AND, XOR: where the mask is 1 the destination comes back unchanged,
    // elsewhere it cancels out and the image remains.
    return ::BitBlt(work.get(), 0, 0, width, height, dc, x, y, SRCCOPY) &&
           ::StretchBlt(work.get(), 0, 0, width, height, image.get(), 0, 0, size.cx, size.cy, SRCINVERT) &&
           ::StretchBlt(work.get(), 0, 0, width, height, masks.get(), 0, 0, size.cx, size.cy, SRCAND) &&
           ::StretchBlt(work.get(), 0, 0, width, height, image.get(), 0, 0, size.cx, size.cy, SRCINVERT) &&
           ::BitBlt(dc, x, y, width, height, work.get(), 0, 0, SRCCOPY);
}

}  // namespace zamfor
