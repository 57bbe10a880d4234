// The window's pictures at its density: each is drawn for 96 DPI and again
// at the larger scales (kDrawnScales); a window takes the one drawn for its
// scale, once, when its density is set, never at each paint.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/Gdi.h"

namespace zamfor {

// The window's density: its own DPI where Windows tells it (per monitor, as
// the manifest asks; Windows 10 1607 on), else the screen's logical pixels
// per inch.
int WindowDpi(HWND window);

// An icon resource at `size` pixels at 96 DPI, scaled to dpi; the caller
// destroys it. Null when it is missing.
HICON LoadIconAt(HINSTANCE instance, uint16_t id, int size, int dpi);

// A bitmap resource of the module at dpi: the resource itself at 96 DPI,
// else the picture drawn at that scale, its 96-DPI size scaled by dpi / 96.
// Between two drawn scales the larger is shrunk to fit; past the largest it
// is enlarged; where a scale was not drawn the 96-DPI picture is. Empty when
// the resource is missing.
OwnedBitmap LoadPictureAt(HINSTANCE instance, uint16_t id, int dpi);

// A copy of source, width x height, resampled with halftone stretching.
OwnedBitmap ResizedCopy(HBITMAP source, int width, int height);

}  // namespace zamfor
