// The reference bitmaps and the cell layout file, cut from the game's own
// renders. The generator writes them under resources/; a test checks that
// what is committed is what this produces.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Game.h"
#include "PageLayout.h"

namespace zamfor::sim {

struct Asset {
    std::string path;  // relative to resources/, e.g. "bitmaps/987.bmp"
    std::vector<uint8_t> bytes;
};

// The page at 100 % without noise that a reference image is cut from.
Canvas RenderForCut(const TemplateCut& cut);
// The picture of one reference image.
Canvas CutTemplate(const TemplateCut& cut);

// bps.txt: the 150 cell rectangles, one board row per line, as {l,t,r,b}.
std::string CellLayoutFile();

std::vector<Asset> BuildAssets();

}  // namespace zamfor::sim
