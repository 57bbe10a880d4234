// The artwork as the window code loads it: sizes, the faces fitting their
// slots in the skin, readable labels and pane text, the arrow's see-through
// white.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/win32/Gdi.h"
#include "resource.h"

namespace {

// A decoded bitmap as width*height COLORREFs; At goes through vector::at, so a point outside the
// picture throws rather than reading past it.
struct Pixels {
    int width = 0, height = 0;
    std::vector<COLORREF> rgb;  // top-down rows
    COLORREF At(int x, int y) const { return rgb.at(size_t(y) * width + x); }
};

// A bitmap resource read back through GetDIBits, the way the program draws it.
Pixels LoadPixels(int id) {
    // Every failure returns this empty Pixels with width 0, which the tests' width assertions then
    // catch.
    Pixels p;
    const zamfor::OwnedBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    if (!bitmap) return p;
    BITMAP info{};
    if (!GetObjectA(bitmap.get(), sizeof info, &info)) return p;
    BITMAPINFO header{};
    // A negative height asks for top-down rows, matching Pixels; 32 bits with BI_RGB gives one
    // DWORD per pixel with blue in the low byte.
    header.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, -info.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> bgrx(size_t(info.bmWidth) * info.bmHeight);
    // GetDIBits needs a device context for the colour conversion, and the screen's serves.
    const zamfor::WindowDC screen(nullptr);
    // GetDIBits returns the number of scan lines it copied, so anything short of the full height
    // counts as a failure.
    if (GetDIBits(screen.get(), bitmap.get(), 0, UINT(info.bmHeight), bgrx.data(), &header, DIB_RGB_COLORS) != info.bmHeight)
        return p;
    p.width = info.bmWidth;
    p.height = info.bmHeight;
    // Reorders the DIB's channels into COLORREF's layout, which keeps red in the low byte.
    for (const DWORD v : bgrx) p.rgb.push_back(RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    return p;
}

// Relative luminance from 0 for black to 1 for white: each sRGB channel is linearised, then
// weighted, with green counting most.
double Luminance(COLORREF c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) + 0.0722 * channel(GetBValue(c));
}

// Contrast ratio of two luminances, from 1 for equal ones up to 21 for white on black: (1 + 0.05)
// / (0 + 0.05).
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The 24 button faces, each expected at 98 by 30 pixels and each drawn in exactly one slot of the
// seam test.
constexpr int kFaceIds[] = {138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
                            150, 151, 152, 153, 154, 155, 159, 160, 161, 162, 163, 164};

TEST(Artwork, EveryBitmapLoadsAt24BitsWithTheSizeTheWindowLaysOut) {
    struct Case {
        int id, width, height;
    };
    std::vector<Case> cases{{IDB_SKIN, 227, 328}, {IDB_ARROW, 23, 23}};
    for (const int id : kFaceIds) cases.push_back({id, 98, 30});
    for (const Case& c : cases) {
        const zamfor::OwnedBitmap bitmap(static_cast<HBITMAP>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
        ASSERT_TRUE(bitmap) << "bitmap " << c.id;
        BITMAP info{};
        ASSERT_TRUE(GetObjectA(bitmap.get(), sizeof info, &info));
        EXPECT_EQ(info.bmWidth, c.width) << "bitmap " << c.id;
        EXPECT_EQ(info.bmHeight, c.height) << "bitmap " << c.id;
        // LR_CREATEDIBSECTION keeps the stored depth, so this reads the resource's own bits per
        // pixel, not the screen's.
        EXPECT_EQ(info.bmBitsPixel, 24) << "bitmap " << c.id;
    }
}

TEST(Artwork, TheIconsLoadAtTheirSizes) {
    struct Case {
        int id, size;
    };
    // The main icon at three sizes and each small button icon at 16.
    for (const Case c : {Case{IDR_MAINFRAME, 16}, Case{IDR_MAINFRAME, 32}, Case{IDR_MAINFRAME, 48},
                         Case{IDI_TEST_SOUND, 16}, Case{IDI_BROWSE_SOUND, 16}}) {
        const HICON icon = static_cast<HICON>(
            LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(c.id), IMAGE_ICON, c.size, c.size, 0));
        ASSERT_NE(icon, nullptr) << "icon " << c.id;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        // GetIconInfo hands back new colour and mask bitmaps; owning both here frees them after
        // each case.
        const zamfor::OwnedBitmap colour(info.hbmColor), mask(info.hbmMask);
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectA(colour.get(), sizeof bitmap, &bitmap));
        EXPECT_EQ(bitmap.bmWidth, c.size) << "icon " << c.id;
        // The icon came from LoadImage without LR_SHARED, so it is destroyed here.
        DestroyIcon(icon);

        // Drawn at that size, not scaled from another: the icon group holds it.
        const HRSRC group = FindResourceA(nullptr, MAKEINTRESOURCEA(c.id), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
        ASSERT_NE(group, nullptr);
        const auto directory = static_cast<BYTE*>(LockResource(LoadResource(nullptr, group)));
        // Picks the image in the group that best fits the size and returns its RT_ICON identifier;
        // if the best fit has another width, the check below fails.
        const int entry = LookupIconIdFromDirectoryEx(directory, TRUE, c.size, c.size, LR_DEFAULTCOLOR);
        const HRSRC image = FindResourceA(nullptr, MAKEINTRESOURCEA(entry), MAKEINTRESOURCEA(3));  // RT_ICON
        ASSERT_NE(image, nullptr);
        const auto header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(nullptr, image)));
        // Only the width is checked, because an icon image's header height counts the mask rows as
        // well as the colour rows.
        EXPECT_EQ(header->biWidth, c.size) << "icon " << c.id;
    }
}

// A face's corners are the skin's ground where its slot is: pictures copied
// opaquely onto the skin show no seam.
TEST(Artwork, EachFaceFitsItsSlotInTheSkin) {
    struct Slot {
        int x, y;
        std::vector<int> faces;
    };
    // Each slot's top-left pixel in the skin, with the faces drawn there; a 98-by-30 face has its
    // corners at 0 or 97 across and 0 or 29 down.
    const std::vector<Slot> slots{{11, 237, {147, 148, 149, 163}},
                                  {11, 270, {144, 145, 146, 162}},
                                  {118, 237, {150, 151, 152, 164, 153, 154, 155, 159}},
                                  {118, 270, {138, 139, 140, 160, 141, 142, 143, 161}}};
    const Pixels skin = LoadPixels(IDB_SKIN);
    ASSERT_EQ(skin.width, 227);
    for (const Slot& slot : slots)
        for (const int id : slot.faces) {
            const Pixels face = LoadPixels(id);
            ASSERT_EQ(face.width, 98);
            for (const POINT corner : {POINT{0, 0}, POINT{97, 0}, POINT{0, 29}, POINT{97, 29}}) {
                const COLORREF f = face.At(corner.x, corner.y), s = skin.At(slot.x + corner.x, slot.y + corner.y);
                // Allows a summed difference of at most 6 across red, green and blue.
                EXPECT_LE(std::abs(GetRValue(f) - GetRValue(s)) + std::abs(GetGValue(f) - GetGValue(s)) +
                              std::abs(GetBValue(f) - GetBValue(s)),
                          6)
                    << "face " << id << " corner " << corner.x << "," << corner.y;
            }
        }
}

// The label band of every face has both ink and ground, far apart in
// lightness, in every state (the disabled ones too).
TEST(Artwork, EveryFaceHasALegibleLabel) {
    for (const int id : kFaceIds) {
        const Pixels face = LoadPixels(id);
        ASSERT_EQ(face.width, 98);
        std::vector<double> band;
        // The band is 71 by 14 pixels, 994 samples.
        for (int y = 9; y <= 22; ++y)
            for (int x = 14; x <= 84; ++x) band.push_back(Luminance(face.At(x, y)));
        std::sort(band.begin(), band.end());
        // The 10th and 90th percentiles (indices 99 and 894) stand for ground and ink, so a few
        // stray pixels cannot decide the result.
        const double dark = band[band.size() / 10], light = band[band.size() * 9 / 10];
        EXPECT_GE(Contrast(dark, light), 3.0) << "face " << id;
    }
}

// The panes' pale yellow text on the skin under each pane (W 227, H 328).
TEST(Artwork, PaneTextReadsWellWhereverAPaneLies) {
    const Pixels skin = LoadPixels(IDB_SKIN);
    ASSERT_EQ(skin.height, 328);
    // Read as a COLORREF, so red is the low byte.
    const double ink = Luminance(0x00ABF0F5);
    const RECT panes[] = {{9, 309, 152, 326}, {168, 309, 227, 324}, {9, 190, 111, 203},
                          {112, 190, 222, 203}, {112, 208, 222, 223}, {9, 208, 113, 223}};
    // Rights and bottoms are exclusive, so the pane ending at 227 stops at the skin's last column.
    // ASSERT ends the test at the first failing pixel instead of reporting thousands.
    for (const RECT& pane : panes)
        for (int y = pane.top; y < pane.bottom; ++y)
            for (int x = pane.left; x < pane.right; ++x)
                ASSERT_GE(Contrast(ink, Luminance(skin.At(x, y))), 7.0) << "pane pixel " << x << "," << y;
}

// White lets the picture below show through; the arrow's own pixels stay
// clear of white, so no pale fringe rims it.
TEST(Artwork, TheArrowIsRedOnSeeThroughWhite) {
    const Pixels arrow = LoadPixels(IDB_ARROW);
    ASSERT_EQ(arrow.width, 23);
    EXPECT_EQ(arrow.At(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(arrow.At(22, 22), RGB(255, 255, 255));
    // A point inside the arrow must be strongly red.
    const COLORREF centre = arrow.At(11, 14);
    EXPECT_GT(GetRValue(centre), 150);
    EXPECT_LT(GetGValue(centre), 100);
    int drawn = 0;
    for (const COLORREF c : arrow.rgb) {
        if (c == RGB(255, 255, 255)) continue;
        ++drawn;
        EXPECT_LT(GetGValue(c), 200) << "a near-white pixel shows as a fringe";
    }
    // Rules out an arrow that is almost all white, which would pass the fringe check trivially.
    EXPECT_GT(drawn, 100);
}

}  // namespace
