// Bringing a picture of the screen back to the page's own pixels: at a
// display scale or a browser zoom, one page pixel covers `scale` screen
// pixels across and down, and the reader's pictures and offsets hold in page
// pixels only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

// Where a page's pixel grid starts on a picture of the screen, in the
// picture's pixels (each coordinate from 0 to below the scale).
struct PagePoint {
    double x = 0;
    double y = 0;
};

// How a page shows on the screen: screen pixels per page pixel, and where
// its pixel grid starts.
struct PageGrid {
    double scale = 1.0;
    PagePoint origin;
};

// The page pixels that screenPixels hold at scale.
int32_t PageLength(int32_t screenPixels, double scale);
// A window's extent (right - left) of screenPixels in page pixels on a grid
// that starts at origin: the last page pixel of the window's inclusive
// capture, which holds one screen pixel more.
int32_t PageExtent(int32_t screenPixels, double scale, double origin);

// A picture of the screen brought back to the page's own pixels, a part at a
// time: page pixel x is the average of the picture's [origin.x + x * scale,
// origin.x + (x + 1) * scale), the pixels cut at its edges by the part they
// cover. Page pixels past the picture come out black.
class PageResampler {
public:
    // The page's width x height pixels from source, which it keeps. The
    // weights are worked out again only where the picture's size, the grid
    // or the page's size changed since the last picture.
    void Reset(std::shared_ptr<const PixelImage> source, const PageGrid& grid, int32_t width, int32_t height);
    // Lets go of the picture; the weights stay for the next Reset.
    void Release() { source_.reset(); }

    int32_t Width() const { return int32_t(across_.size()); }
    int32_t Height() const { return int32_t(down_.size()); }
    // Writes the page pixels of part (inclusive, clipped to the page) into
    // page, at the same coordinates; page is at least Width() x Height().
    void BringBack(const Rect& part, PixelImage& page);
    // The same for the page pixels left to right of row y.
    void BringBackRow(int32_t y, int32_t left, int32_t right, PixelImage& page);

    // For each page pixel along one axis, the screen pixels it covers and
    // their weights in fixed point (summing to one over what lies inside the
    // picture; the weights past count are 0).
    static constexpr int32_t kMaxTaps = 4;
    struct Tap {
        int32_t first = 0;
        int32_t count = 0;
        uint32_t weights[kMaxTaps] = {};
    };
private:
    std::shared_ptr<const PixelImage> source_;
    // What the weights were worked out for.
    int32_t sourceWidth_ = 0, sourceHeight_ = 0;
    PageGrid grid_;
    std::vector<Tap> across_, down_;
    std::vector<uint16_t> sums_;  // one row's sums down the screen
};

// Of the page pixels in part (inclusive), or of all that the picture holds.
PixelImage ResampleArea(const PixelImage& source, double scale, const Rect& part, PagePoint origin = {});
PixelImage ResampleArea(const PixelImage& source, double scale, PagePoint origin = {});

// A reference picture as a page shown at scale (screen pixels per page pixel)
// and brought back with ResampleArea shows it: its edges softened the same
// way. The picture itself at scale 1.
PixelImage SeenAtScale(const PixelImage& picture, double scale);

// A part of a page kept as the screen's pixels until someone looks at it:
// the reader takes a picture of the board on every read, and only the board
// display and the bug report look at it.
class PagePicture {
public:
    PagePicture() = default;
    // A picture already in page pixels.
    PagePicture(PixelImage picture);  // NOLINT: a page picture stands in for a picture
    // The page pixels of part (inclusive) of a screen picture at grid.
    PagePicture(std::shared_ptr<const PixelImage> screen, const PageGrid& grid, const Rect& part);

    bool IsEmpty() const;
    // Brought back the first time it is asked for.
    const PixelImage& Image() const;
    operator const PixelImage&() const { return Image(); }  // NOLINT

private:
    mutable std::shared_ptr<const PixelImage> screen_;
    PageGrid grid_;
    Rect part_{};
    mutable PixelImage image_;
};

}  // namespace zamfor
