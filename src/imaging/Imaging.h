// Looking at the screen through a Desktop: the window snapshot, captures cut
// from it, resource bitmaps and the searches that capture first. One object
// per program (tests make their own); it holds the state that lives between
// calls: the window snapshot and g_matchTolerance.
#pragma once

#include <cstdint>
#include <map>

#include "imaging/ImageOps.h"
#include "platform/Desktop.h"
#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

class Imaging {
public:
    explicit Imaging(Desktop& desktop) : desktop_(desktop) {}

    // The last capture of the game window; its (0, 0) is the window
    // rectangle's top-left corner at that moment. It is kept at the page's
    // own scale: one of its pixels stands for viewScale screen pixels across
    // and down, so that the reference pictures and every offset from them
    // hold at any display scale and zoom.
    PixelImage windowSnapshot;
    double viewScale = 1.0;
    // Where the page's pixel grid starts in the window's screen pixels: a
    // thick frame or a browser's bars need not end on it.
    PagePoint viewOrigin;
    // Per-channel tolerance of the template searches; set it only through a
    // MatchToleranceScope, so that no search can leave it set.
    int32_t g_matchTolerance = 0;

    // Replaces the snapshot with the window's rectangle as GetWindowRect
    // gives it, read as inclusive: one column and one row more than the window.
    bool TakeWindowSnapshot(WindowId window);
    // The least allowance of failing pixels of a search at another scale, and
    // the least tolerance: the panel's corner, drawn at 150 % and brought back
    // on its own grid, misses its softened picture by 14 to 16 % at 45 but
    // 9 to 10 % at 60. A larger allowance would match the corner of the
    // panel's inner box first.
    static constexpr int32_t kScaledMinPercentage = 15;
    static constexpr int32_t kScaledMinTolerance = 60;
    // How far from a loose match at another scale its best place is looked for.
    static constexpr int32_t kSettle = 3;
    // A window's size in snapshot pixels at viewScale.
    int32_t ViewLength(int32_t screenPixels) const;
    // From the screen for the desktop window, else cut from the snapshot.
    bool CaptureWindowRect(WindowId window, const Rect& rect, PixelImage& out);
    bool CaptureScreenRect(const Rect& rect, PixelImage& out);
    // Empty when the program has no such bitmap.
    PixelImage LoadResourceBitmap(uint16_t id);

    int32_t CountColourInWindow(WindowId window, ColorRef target, const Rect& rect, int32_t tolerance);
    // The template searches use g_matchTolerance.
    bool FindBitmapLoose(const PixelImage& haystack, const PixelImage& templ, Point& out,
                         int32_t percentage) const;
    bool FindBitmapInWindowLoose(WindowId window, const PixelImage& templ, Point& out, const Rect& rect,
                                 int32_t percentage);
    bool FindResourceInWindowLoose(WindowId window, uint16_t id, Point& out, const Rect& rect,
                                   int32_t percentage);
    // The centre within kSettle of centre where templ misses fewest pixels.
    Point FewestMismatchesAround(const PixelImage& haystack, const PixelImage& templ, Point centre,
                                 int32_t tolerance) const;

    Desktop& desktop() { return desktop_; }

private:
    Desktop& desktop_;
    // Reference pictures never change while the program runs.
    std::map<uint16_t, PixelImage> resources_;
};

// Sets g_matchTolerance for the searches of one scope and puts the previous
// value back when the scope ends, however it ends.
class MatchToleranceScope {
public:
    MatchToleranceScope(Imaging& imaging, int32_t tolerance)
        : imaging_(imaging), previous_(imaging.g_matchTolerance) {
        imaging_.g_matchTolerance = tolerance;
    }
    ~MatchToleranceScope() { imaging_.g_matchTolerance = previous_; }
    MatchToleranceScope(const MatchToleranceScope&) = delete;
    MatchToleranceScope& operator=(const MatchToleranceScope&) = delete;

private:
    Imaging& imaging_;
    int32_t previous_;
};

}  // namespace zamfor
