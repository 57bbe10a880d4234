// The window's pictures at its density. A picture is drawn for 96 DPI; where
// the window is denser it is brought to the density's size once, when the
// density is set, never at each paint.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/Gdi.h"

namespace zamfor {

// A bitmap resource of the module at dpi: the resource itself at 96 DPI,
// else a new bitmap of its size scaled by dpi / 96. Empty when it is missing.
OwnedBitmap LoadPictureAt(HINSTANCE instance, uint16_t id, int dpi);

// A copy of source, width x height, resampled with halftone stretching.
OwnedBitmap ResizedCopy(HBITMAP source, int width, int height);

}  // namespace zamfor
