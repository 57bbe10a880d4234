/*
 * Crops and scans 3-byte-per-pixel images stored blue, green, red, testing each pixel against a
 * target colour with ColourMatches.
 */
#include "imaging/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "imaging/Colour.h"

namespace zamfor {

bool CropBitmap(const PixelImage& source, const Rect& rect, PixelImage& out) {
    if (rect.Width() <= 0 || rect.Height() <= 0) {
        out = PixelImage();
        return true;
    }
    PixelImage result(rect.Width(), rect.Height());  // black where the source has nothing
    result.CopyRect(source, rect, 0, 0);
    // The crop is built in its own image first, so out may be source itself without losing the
    // pixels being copied.
    out = std::move(result);
    return true;
}

int32_t CountColourPixels(const PixelImage& image, ColorRef target, int32_t tolerance) {
    int32_t count = 0;
    for (int32_t y = 0; y < image.Height(); ++y) {
        const uint8_t* p = image.Row(y);
        for (int32_t x = 0; x < image.Width(); ++x, p += 3) {
            // A match adds 1 and a miss 0.
            count += ColourMatches(p[0], p[1], p[2], target, tolerance);
        }
    }
    return count;
}

bool IsolateColour(const PixelImage& source, ColorRef colour, ColorRef background, PixelImage& out,
                   int32_t tolerance) {
    PixelImage result(source.Width(), source.Height());
    int32_t count = 0;
    for (int32_t y = 0; y < source.Height(); ++y) {
        const uint8_t* from = source.Row(y);
        uint8_t* to = result.Row(y);
        for (int32_t x = 0; x < source.Width(); ++x, from += 3, to += 3) {
            const bool match = ColourMatches(from[0], from[1], from[2], colour, tolerance);
            // With tolerance 10, a pixel (100, 100, 100) against colour (105, 95, 100) matches and
            // is written as exactly (105, 95, 100).
            const ColorRef c = match ? colour : background;
            count += match;
            to[0] = BlueOf(c);
            to[1] = GreenOf(c);
            to[2] = RedOf(c);
        }
    }
    // Source is read in full before out is replaced, which keeps calls where they are the same
    // image correct.
    out = std::move(result);
    return count > 0;
}

}  // namespace zamfor
