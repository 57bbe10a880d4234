// Painting through an off-screen bitmap of the client size, copied to the
// window in one go when the object goes, so a paint never flickers.
#pragma once

#include <windows.h>

#include <optional>

#include "platform/win32/Gdi.h"

namespace zamfor {

class CBufferDC {
public:
    // Begins painting the window (inside its WM_PAINT).
    explicit CBufferDC(HWND window);
    // Copies the picture to the window and ends painting.
    ~CBufferDC();
    CBufferDC(const CBufferDC&) = delete;
    CBufferDC& operator=(const CBufferDC&) = delete;

    // Where to draw: the off-screen picture, or the window itself when no
    // picture could be made; null when painting could not begin.
    HDC get() const { return !paint_ ? nullptr : selected_ ? memory_.get() : paint_.get(); }
    explicit operator bool() const { return get() != nullptr; }
    const RECT& Client() const { return client_; }

private:
    PaintDC paint_;
    RECT client_{};
    MemoryDC memory_;
    OwnedBitmap bitmap_;
    std::optional<SelectedObject> selected_;  // the bitmap in the memory DC
};

}  // namespace zamfor
