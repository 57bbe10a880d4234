// Pure operations on pixel images: cropping, counting and isolating colours.
// Coordinates are picture coordinates (y from the top), rectangles inclusive.
#pragma once

#include "imaging/Resample.h"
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

}  // namespace zamfor
