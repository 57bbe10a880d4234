// A bitmap drawn with its pure white pixels left out, so that what lies below
// shows through: the display's arrow, the captured marker images and the
// board picture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>

#include "platform/PixelImage.h"
#include "platform/win32/Gdi.h"

namespace zamfor {

class CTransBmp {
public:
    CTransBmp() = default;
    // Empty when the resource is missing.
    static CTransBmp FromResource(HINSTANCE instance, uint16_t id);
    // Takes the bitmap over.
    static CTransBmp FromBitmap(OwnedBitmap bitmap);
    // A copy of a captured picture; empty for an empty picture.
    static CTransBmp FromImage(const PixelImage& image);

    bool IsEmpty() const { return !bitmap_; }
    HBITMAP Get() const { return bitmap_.get(); }
    SIZE GetSize() const;

    // 1 where the picture is white, 0 elsewhere; empty on failure.
    OwnedBitmap CreateMask(HDC dc) const;
    // The picture with its top-left corner at (x, y); false when nothing was drawn.
    bool DrawTransparent(HDC dc, int x, int y) const;
    // The same, stretched to width x height with halftone stretching.
    bool StretchDrawTransparent(HDC dc, int x, int y, int width, int height) const;

private:
    explicit CTransBmp(HBITMAP bitmap) : bitmap_(bitmap) {}
    explicit CTransBmp(OwnedBitmap bitmap) : bitmap_(std::move(bitmap)) {}
    OwnedBitmap bitmap_;
};

}  // namespace zamfor
