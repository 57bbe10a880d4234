// Taking the game's look from a player's screenshots. The board screen is
// known by its balloons alone: a full board shows 10 x 15 highlights on a
// regular lattice over cells of the game's colours. From the lattice come
// the cell rectangles; the field around them gives the board area, and so
// the anchor and every picture the board area fixes. Pictures whose place
// nothing fixes are cut where the player marks them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "look/Look.h"
#include "platform/PixelImage.h"
#include "platform/Types.h"

namespace zamfor {

// A picture's middle, in the screenshot's own pixels: for an even side the
// pixel right of (or below) the middle line, as a rectangle's centre is.
struct LookMark {
    uint16_t id = 0;
    Point centre;
};

struct LookShot {
    std::string name;
    PixelImage picture;
    std::vector<LookMark> marks;
};

struct LookCaptureReport {
    Look look;
    double scale = 0;                  // screen pixels per page pixel, 0 when no board was seen
    std::vector<std::string> taken;    // "what: from where, how"
    std::vector<std::string> refused;  // what could not be trusted, and why
    std::vector<std::string> missing;  // the look's items still built in
};

LookCaptureReport CaptureLook(const std::vector<LookShot>& shots);

// Picture id cut from page with its middle at centre, into out; empty, or
// why it cannot be trusted (past the edge, flat, matching elsewhere on the
// page). how names the place in the message about a flat picture.
std::string CutLookPicture(const PixelImage& page, uint16_t id, Point centre, PixelImage& out,
                           const std::string& how = "the place");

// Screen pixels per page pixel of the first full board in a screenshot,
// from its field's size; 0 when it shows none.
double BoardScale(const PixelImage& shot);

// The page's pixels of a screenshot shown at scale, the grid's start found
// where the page shows sharpest.
PixelImage PageOfShot(const PixelImage& shot, double scale);

}  // namespace zamfor
