// The scale at which a page shows on the screen (the display's scale times
// the browser's zoom) and where its pixel grid starts, from the picture
// alone: the balloons' highlights stand on the cell layout's lattice, the
// site's home icon has a known size, and a page comes back sharpest on its
// own grid. Every answer here is a guess until the game's pictures are found
// at it.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/Imaging.h"
#include "platform/PixelImage.h"

namespace zamfor {

// The scales (in per cent) a page is looked for at.
inline constexpr int kScaleMinPercent = 100;
inline constexpr int kScaleMaxPercent = 200;
// The home icon's strip along the window's right edge, in page pixels.
inline constexpr int32_t kIconStripWidth = 60;
inline constexpr int32_t kIconStripTop = 70;
inline constexpr int32_t kIconStripBottom = 375;

// The steps between highlights that share a row (across) or a column (down)
// in a picture: on the board they stand on the cell layout's grid.
struct HighlightSteps {
    std::vector<double> across, down;
};
HighlightSteps FindHighlightSteps(const PixelImage& picture);

// The page's scale from the highlights' lattice, between minPercent and
// maxPercent of the layout's pitch: the smallest step that enough pairs of
// highlights share across and down (a board with gaps shares its multiples
// too, and may share one of them more often), refined by the mean of the
// steps near it; 0 where too few show.
double LatticeScale(const HighlightSteps& steps, double pitchX, double pitchY, int minPercent = kScaleMinPercent,
                    int maxPercent = kScaleMaxPercent);

// Two starts of a page's pixel grid closer than this (in screen pixels) are the same.
inline constexpr double kSamePhase = 0.1;

// How far apart two starts of a page's pixel grid are, one page pixel
// (scale screen pixels) being the same start.
double PhasesApart(double a, double b, double scale);

// Where the page's pixel grid starts on a window's capture (in screen
// pixels, below the scale): where the page comes back sharpest; kept stays
// unless another start is clearly sharper.
PagePoint GridOrigin(const PixelImage& window, double scale, PagePoint kept = {});

// The page's scale from a picture in the window's right-hand strip (the home
// icon): the scale at which it matches best, to a fifth of a per cent; 0
// where it shows at none. window is the window's capture.
double IconScale(const PixelImage& window, Imaging& imaging, uint16_t iconId, int32_t tolerance, int32_t percentage);

// The scale of a zoom step on the game's monitor nearest to an estimate, or
// the estimate where none lies within reach; a monitor of unknown DPI (a
// picture) counts as one at 100 %.
double LikelyScale(double estimate, uint32_t monitorDpi, double reach);

}  // namespace zamfor
