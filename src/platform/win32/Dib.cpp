#include "platform/win32/Dib.h"

namespace zamfor {

BITMAPINFO Bgr24Info(int32_t width, int32_t height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // positive: bottom-up, as PixelImage stores rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

bool DrawPixelImage(HDC dc, int32_t x, int32_t y, const PixelImage& image) {
    if (image.IsEmpty()) return false;
    const BITMAPINFO info = Bgr24Info(image.Width(), image.Height());
    return ::SetDIBitsToDevice(dc, x, y, DWORD(image.Width()), DWORD(image.Height()), 0, 0, 0, UINT(image.Height()),
                               image.Bits(), &info, DIB_RGB_COLORS) != 0;
}

}  // namespace zamfor
