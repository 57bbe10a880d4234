#include "imaging/Imaging.h"

#include <algorithm>
#include <cmath>

#include "imaging/BitmapSearch.h"
#include "imaging/ImageOps.h"

namespace zamfor {

bool Imaging::TakeWindowSnapshot(WindowId window) {
    windowSnapshot = PixelImage();
    WindowRect r;
    // A window that is gone has no rectangle: leave the snapshot empty
    // rather than capturing whatever lies at the screen's corner.
    if (!desktop_.GetWindowRect(window, r)) return false;
    if (viewScale == 1.0) return CaptureScreenRect(AsInclusive(r), windowSnapshot);
    PixelImage screen;
    const bool captured = CaptureScreenRect(AsInclusive(r), screen);
    windowSnapshot = ResampleArea(screen, viewScale, viewOrigin);
    return captured;
}

int32_t Imaging::ViewLength(int32_t screenPixels) const {
    return PageLength(screenPixels, viewScale);
}

bool Imaging::CaptureWindowRect(WindowId window, const Rect& rect, PixelImage& out) {
    if (window == desktop_.GetDesktopWindow()) return CaptureScreenRect(rect, out);
    return CropBitmap(windowSnapshot, rect, out);
}

bool Imaging::CaptureScreenRect(const Rect& rect, PixelImage& out) {
    return desktop_.CaptureScreen(rect, out);
}

PixelImage Imaging::LoadResourceBitmap(uint16_t id) {
    auto it = resources_.find(id);
    if (it != resources_.end()) return it->second;
    PixelImage image = desktop_.LoadBitmapA(id);
    // Missing bitmaps are not cached: the generator may write them later.
    if (!image.IsEmpty()) resources_.emplace(id, image);
    return image;
}

int32_t Imaging::CountColourInWindow(WindowId window, ColorRef target, const Rect& rect, int32_t tolerance) {
    PixelImage capture;
    CaptureWindowRect(window, rect, capture);
    return CountColourPixels(capture, target, tolerance);
}

bool Imaging::FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                              int32_t percentage) const {
    return zamfor::FindBitmapLoose(haystack, templ, out, percentage, g_matchTolerance);
}

bool Imaging::FindBitmapInWindowLoose(WindowId window, const PixelImage& templ, Point& out, const Rect& rect,
                                      int32_t percentage) {
    PixelImage capture;
    CaptureWindowRect(window, rect, capture);
    Point found;
    if (viewScale == 1.0) {
        if (!FindBitmapLoose(capture, templ, found, percentage)) return false;
    } else {
        // A page drawn sharp at the screen's scale comes back close to the
        // picture; one stretched by the browser comes back softened, like
        // the picture drawn at that scale and brought back. Either way some
        // edge pixels are off: at least kScaledMinPercentage may fail.
        const int32_t loose = std::max(percentage, kScaledMinPercentage);
        const int32_t tolerance = std::max(g_matchTolerance, kScaledMinTolerance);
        const PixelImage softened = SeenAtScale(templ, viewScale);
        const PixelImage* matched = &templ;
        if (!zamfor::FindBitmapLoose(capture, templ, found, loose, tolerance)) {
            matched = &softened;
            if (!zamfor::FindBitmapLoose(capture, softened, found, loose, tolerance)) return false;
        }
        // So loose a search stops at the first place within the allowance,
        // which may lie a pixel or two before the picture's own place.
        found = FewestMismatchesAround(capture, *matched, found, tolerance);
    }
    out = Point{found.x + rect.left, found.y + rect.top};
    return true;
}

Point Imaging::FewestMismatchesAround(const PixelImage& haystack, const PixelImage& templ, Point centre,
                                      int32_t tolerance) const {
    Point best = centre;
    int32_t fewest = -1;
    for (int32_t dy = -kSettle; dy <= kSettle; ++dy)
        for (int32_t dx = -kSettle; dx <= kSettle; ++dx) {
            const int32_t misses = MismatchesAt(haystack, templ, centre.x + dx - templ.Width() / 2,
                                                centre.y + dy - templ.Height() / 2, tolerance);
            if (misses >= 0 && (fewest < 0 || misses < fewest)) {
                fewest = misses;
                best = Point{centre.x + dx, centre.y + dy};
            }
        }
    return best;
}

bool Imaging::FindResourceInWindowLoose(WindowId window, uint16_t id, Point& out, const Rect& rect,
                                        int32_t percentage) {
    const PixelImage templ = LoadResourceBitmap(id);
    return FindBitmapInWindowLoose(window, templ, out, rect, percentage);
}

}  // namespace zamfor
