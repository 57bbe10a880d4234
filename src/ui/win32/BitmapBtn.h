// A push button drawn entirely from four pictures (normal, hover, pressed,
// disabled). It captures the mouse while the pointer is over it, to notice
// when the pointer leaves, and shows the hand cursor.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/Gdi.h"
#include "ui/win32/Control.h"
#include "ui/win32/SkinIds.h"

namespace zamfor {

class CBitmapBtn : public Control {
public:
    CBitmapBtn() = default;
    ~CBitmapBtn() override;

    // Replaces the four pictures with the module's bitmap resources; one that
    // is missing leaves its state undrawn. Clears the hover look.
    void LoadBitmaps(uint16_t normal, uint16_t hover, uint16_t pressed, uint16_t disabled);
    void LoadBitmaps(const ButtonFaces& faces) { LoadBitmaps(faces.normal, faces.hover, faces.pressed, faces.disabled); }
    // The pictures at the window's density, for a button sized at it; the
    // faces loaded stay.
    void SetDpi(int dpi);

    bool Hover() const { return hover_; }
    // The picture that a paint would show now.
    HBITMAP CurrentBitmap(bool pressed) const;
    bool HasHandCursor() const { return handCursor_ != nullptr; }

protected:
    void OnAttached() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) noexcept override;

private:
    void DrawItem(const DRAWITEMSTRUCT& item) const;
    void OnMouseMove(WPARAM flags, LPARAM point);
    void Invalidate() const;

    bool hover_ = false;
    int dpi_ = 96;
    ButtonFaces faces_{};
    OwnedBitmap normal_, hoverBitmap_, pressed_, disabled_;
    HCURSOR handCursor_ = nullptr;  // our own copy (CopyIcon), destroyed with the button
    bool ownsCursor_ = false;
};

}  // namespace zamfor
