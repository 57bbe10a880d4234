// How one cell's sample square is told: the pixels of eight reference colours
// are counted in order, and the first colour found decides.
#pragma once

#include <cstdint>

#include "platform/PixelImage.h"

namespace zamfor {

// The colour code of the cell at (row, column) from its 15 x 15 sample square:
// 1 to 5 for a balloon; when no colour is found, 6 in the top row (something
// that is no balloon) and 0 elsewhere.
int32_t ClassifyCell(const PixelImage& sample, int row, int column);

// Whether one pixel passes any of the eight colour tests.
bool ShowsBalloonColour(ColorRef pixel);

}  // namespace zamfor
