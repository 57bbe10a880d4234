#include "imaging/Imaging.h"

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
        const int32_t loose = percentage > kScaledMinPercentage ? percentage : kScaledMinPercentage;
        if (!FindBitmapLoose(capture, templ, found, loose) &&
            !FindBitmapLoose(capture, SeenAtScale(templ, viewScale), found, loose))
            return false;
    }
    out = Point{found.x + rect.left, found.y + rect.top};
    return true;
}

bool Imaging::FindResourceInWindowLoose(WindowId window, uint16_t id, Point& out, const Rect& rect,
                                        int32_t percentage) {
    const PixelImage templ = LoadResourceBitmap(id);
    return FindBitmapInWindowLoose(window, templ, out, rect, percentage);
}

}  // namespace zamfor
