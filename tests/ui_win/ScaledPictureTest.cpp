// The window's pictures at each density: drawn for the scale where one was
// drawn, never the 96-DPI picture stretched, and always the 96-DPI size scaled.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "imaging/ImageFiles.h"
#include "platform/win32/Dib.h"
#include "resource.h"
#include "ui/Dpi.h"
#include "ui/win32/ScaledPicture.h"
#include "ui/win32/SkinIds.h"

namespace zamfor {
namespace {

std::vector<uint16_t> Pictures() {
    std::vector<uint16_t> ids{IDB_SKIN, IDB_ARROW};
    for (const ButtonFaces& f : {kCollapseFaces, kExpandFaces, kPlayHintFaces, kShowHintFaces, kAutoplayFaces, kStopFaces})
        ids.insert(ids.end(), {f.normal, f.hover, f.pressed, f.disabled});
    return ids;
}

SIZE SizeOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// The picture's pixels as 24-bit bottom-up rows.
std::vector<uint8_t> Bits(HBITMAP bitmap) {
    const SIZE size = SizeOf(bitmap);
    BITMAPINFO info = Bgr24Info(size.cx, size.cy);
    // Each row is padded to a multiple of four bytes, as DIB rows are. For example, a width of 98
    // gives 294 bytes, and (294 + 3) & ~3 makes that 296, so the buffer holds 296 bytes times the
    // height.
    std::vector<uint8_t> bits(size_t((size.cx * 3 + 3) & ~3) * size.cy);
    HDC screen = GetDC(nullptr);
    // GetDIBits converts the bitmap into the 24-bit layout that info describes. The screen DC only
    // supplies the device context the call needs, and it is released at once.
    GetDIBits(screen, bitmap, 0, UINT(size.cy), bits.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return bits;
}

// For every picture, the 96-DPI load gives the reference size. Then each drawn scale is checked
// twice: its size against the scaled reference size, and its pixels against the PNG stored for
// that scale.
TEST(LoadPictureAt, AtEachDrawnScaleThePictureIsTheOneDrawnForIt) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    for (const uint16_t id : Pictures()) {
        const OwnedBitmap base = LoadPictureAt(module, id, kBaseDpi);
        ASSERT_TRUE(base) << id;
        const SIZE baseSize = SizeOf(base.get());
        for (const int percent : kDrawnScales) {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(percent) + " %");
            // The multiplication comes before the division, so integer truncation happens only
            // once, at the end.
            const int dpi = percent * kBaseDpi / 100;
            const OwnedBitmap picture = LoadPictureAt(module, id, dpi);
            ASSERT_TRUE(picture);
            const SIZE size = SizeOf(picture.get());
            // The expected size comes from DpiScale, the same function the window uses, so a
            // picture drawn a pixel larger or smaller than the window's rounding fails here.
            EXPECT_EQ(size.cx, DpiScale(baseSize.cx, dpi));
            EXPECT_EQ(size.cy, DpiScale(baseSize.cy, dpi));
            // Pixel for pixel the PNG drawn at that scale.
            const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(DrawnPictureId(id, percent)), MAKEINTRESOURCEA(10));
            ASSERT_NE(found, nullptr);
            PixelImage drawn;
            ASSERT_TRUE(ReadImageBytes(static_cast<const uint8_t*>(LockResource(LoadResource(module, found))),
                                       SizeofResource(module, found), drawn));
            const std::vector<uint8_t> bits = Bits(picture.get());
            // The byte counts must match before std::equal walks both buffers; otherwise it could
            // read past the end of drawn.Bits().
            ASSERT_EQ(bits.size(), drawn.SizeBytes());
            EXPECT_TRUE(std::equal(bits.begin(), bits.end(), drawn.Bits()));
        }
    }
}

// No stored PNG is checked at these densities, so only the size is tested: whatever the loader
// produces must still be the scaled 96-DPI size.
TEST(LoadPictureAt, BetweenAndBeyondTheDrawnScalesThePictureHasTheScaledSize) {
    const HINSTANCE module = GetModuleHandleA(nullptr);
    const SIZE base = SizeOf(LoadPictureAt(module, IDB_SHOW_HINT, kBaseDpi).get());
    for (const int dpi : {100, 132, 216, 336}) {
        const OwnedBitmap picture = LoadPictureAt(module, IDB_SHOW_HINT, dpi);
        ASSERT_TRUE(picture) << dpi;
        const SIZE size = SizeOf(picture.get());
        EXPECT_EQ(size.cx, DpiScale(base.cx, dpi)) << dpi;
        EXPECT_EQ(size.cy, DpiScale(base.cy, dpi)) << dpi;
    }
}

}  // namespace
}  // namespace zamfor
