// Pure operations on pixel images: cropping, counting and isolating colours.
// Coordinates are picture coordinates (y from the top), rectangles inclusive.
#pragma once

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

// Always true. out gets rect's width x height; parts of rect outside the
// source come out black. A rectangle with no width or height gives an empty image.
bool CropBitmap(const PixelImage& source, const Rect& rect, PixelImage& out);

// Pixels of image that match target within tolerance.
int32_t CountColourPixels(const PixelImage& image, ColorRef target, int32_t tolerance);

// out := a picture of source's size where matching pixels are exactly colour
// and all others background; true when any pixel matched. source and out may
// be the same image (it is then replaced).
bool IsolateColour(const PixelImage& source, ColorRef colour, ColorRef background, PixelImage& out,
                   int32_t tolerance);

// Where a page's pixel grid starts on a picture of the screen, in the
// picture's pixels (each coordinate from 0 to below the scale).
struct PagePoint {
    double x = 0;
    double y = 0;
};

// A picture of the screen brought back to the page's own pixels at scale
// screen pixels per page pixel: page pixel x is the average of the picture's
// [origin.x + x * scale, origin.x + (x + 1) * scale), the pixels cut at its
// edges by the part they cover. Of the page pixels in part (inclusive), or of
// all that the picture holds.
PixelImage ResampleArea(const PixelImage& source, double scale, const Rect& part, PagePoint origin = {});
PixelImage ResampleArea(const PixelImage& source, double scale, PagePoint origin = {});
// The page pixels that screenPixels hold at scale.
int32_t PageLength(int32_t screenPixels, double scale);

// A reference picture as a page shown at scale (screen pixels per page pixel)
// and brought back with ResampleArea shows it: its edges softened the same
// way. The picture itself at scale 1.
PixelImage SeenAtScale(const PixelImage& picture, double scale);

}  // namespace zamfor
