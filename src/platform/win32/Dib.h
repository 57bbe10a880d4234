// PixelImage and GDI: the image's rows are a bottom-up 24-bit DIB as they stand.
#pragma once

#include <windows.h>

#include "platform/PixelImage.h"

namespace zamfor {

BITMAPINFO Bgr24Info(int32_t width, int32_t height);

// Draws the whole image with its top-left corner at (x, y) of the device context.
bool DrawPixelImage(HDC dc, int32_t x, int32_t y, const PixelImage& image);

}  // namespace zamfor
