#include "ui/win32/BufferDC.h"

namespace zamfor {

CBufferDC::CBufferDC(HWND window) : paint_(window), memory_(paint_.get()) {
    if (!paint_ || !memory_ || !::GetClientRect(window, &client_)) return;
    bitmap_ = OwnedBitmap(::CreateCompatibleBitmap(paint_.get(), client_.right, client_.bottom));
    if (!bitmap_) return;
    selected_.emplace(memory_.get(), bitmap_.get());
    if (!*selected_) selected_.reset();
}

CBufferDC::~CBufferDC() {
    if (selected_)
        ::BitBlt(paint_.get(), 0, 0, client_.right, client_.bottom, memory_.get(), 0, 0, SRCCOPY);
    // The bitmap leaves the memory DC before either is deleted.
    selected_.reset();
}

}  // namespace zamfor
