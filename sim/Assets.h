// The reference bitmaps and the cell layout file, as they were captured from
// the game: the page drawn at twice the size, scaled down, and passed through
// the colour profile of the machine that took the captures. They are made
// once by zamfor-assets and committed; the live page has moved on since
// (sub-pixel placement, gloss, its own anti-aliasing), as real pages do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Screen.h"
#include "platform/Types.h"

namespace zamfor::sim {

// A reference image: which screen shows it, where it was cut from, and the
// per-channel tolerance and share of failing pixels in per cent that the
// image was captured to be searched with.
struct ReferenceCut {
    int id;
    Screen screen;
    int triangle;  // triangle variant the screen needs, or -1
    Rect rect;     // page coordinates of the 848 x 600 layout, inclusive
    int tolerance;
    int percentage;
};

inline constexpr ReferenceCut kReferenceCuts[] = {
    {988, Screen::Board, -1, {807, 99, 829, 121}, 45, 15},          // home icon
    {169, Screen::Board, 0, {591, 551, 609, 569}, 55, 15},          // triangles
    {168, Screen::Board, 1, {591, 551, 609, 569}, 55, 15},
    {243, Screen::Board, 2, {591, 551, 609, 569}, 55, 15},
    {242, Screen::Board, 3, {591, 551, 609, 569}, 55, 15},
    {184, Screen::Board, -1, {671, 380, 681, 390}, 45, 10},         // first powerup
    {183, Screen::Board, -1, {676, 445, 687, 457}, 45, 10},         // second powerup
    {229, Screen::BoardEnd, -1, {120, 368, 217, 375}, 55, 10},      // end panel's top edge
    {181, Screen::BoardCleared, -1, {150, 362, 160, 391}, 55, 10},  // board button slice
    {239, Screen::Panel, -1, {251, 461, 269, 479}, 45, 5},          // panel corner
    {240, Screen::Panel, -1, {395, 415, 445, 421}, 55, 10},         // panel button's top edge
    {236, Screen::PlayAgain, -1, {191, 451, 209, 469}, 45, 10},     // wooden frame corner
    {237, Screen::PlayAgain, -1, {400, 458, 431, 490}, 75, 20},     // Play Again slices
    {238, Screen::PlayAgain, -1, {470, 458, 501, 490}, 75, 20},
    {987, Screen::Continue, -1, {383, 491, 467, 498}, 55, 20},      // CONTINUE lettering
    {986, Screen::Continue, -1, {380, 489, 464, 496}, 55, 20},
    {234, Screen::ContinueGame, -1, {356, 164, 433, 172}, 55, 20},  // CONTINUE GAME lettering
    {235, Screen::ContinueGame, -1, {353, 165, 435, 172}, 55, 20},
    {989, Screen::BackToGame, -1, {357, 164, 438, 172}, 55, 20},    // BACK TO GAME lettering
    {990, Screen::BackToGame, -1, {357, 163, 439, 171}, 55, 20},
};

// How a reference image fits the live page at one place.
struct ReferenceFit {
    int pixels = 0;
    int failing = 0;      // pixels off by more than the tolerance in a channel
    int differing = 0;    // pixels off at all
    int largest = 0;      // the largest channel difference
    int needed = 0;       // the smallest tolerance that leaves at most the allowed share failing
    double FailingShare() const { return pixels ? 100.0 * failing / pixels : 0; }
    double DifferingShare() const { return pixels ? 100.0 * differing / pixels : 0; }
};
// live: the page; topLeft: where the image's top-left pixel lies on it.
ReferenceFit FitReference(const Canvas& live, const Canvas& reference, Point topLeft, int tolerance,
                          int percentage);

// The page of a screen as the capture saw it (848 x 600).
Canvas CaptureReferencePage(Screen screen, int triangle);
Canvas CutReference(const ReferenceCut& cut);

// bps.txt measured from the capture of a full board: one rectangle of 32 x 32
// around each balloon's glint, relative to the board field's top-left
// corner, one board row per line as {l,t,r,b}.
std::string MeasureCellLayout();

struct Asset {
    std::string path;  // relative to resources/, e.g. "bitmaps/987.bmp"
    std::vector<uint8_t> bytes;
};
std::vector<Asset> BuildAssets();

}  // namespace zamfor::sim
