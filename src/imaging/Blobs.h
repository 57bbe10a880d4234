// Connected regions of one exact colour, found by a flood fill from the first
// pixel of every run of that colour.
#pragma once

#include <vector>

#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

// The deepest a fill may nest before it stops descending.
inline constexpr int32_t kBlobFillDepthLimit = 7000;

// Appends the bounding boxes of the accepted regions to rects (picture
// coordinates, inclusive). Sizes are coordinate differences (right - left,
// bottom - top). maxCount 0 means no limit; otherwise the scan stops once
// rects holds more than maxCount entries. Regions touching the border are
// never reported; neither are single pixels.
void FindColourBlobs(const PixelImage& image, ColorRef colour, int32_t minWidth, int32_t minHeight,
                     int32_t maxWidth, int32_t maxHeight, std::vector<Rect>& rects, int32_t maxCount,
                     bool diagonal);
// The same on a picture the caller has no more use for: it is marked in place.
void FindColourBlobs(PixelImage&& image, ColorRef colour, int32_t minWidth, int32_t minHeight, int32_t maxWidth,
                     int32_t maxHeight, std::vector<Rect>& rects, int32_t maxCount, bool diagonal);

}  // namespace zamfor
