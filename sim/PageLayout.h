// Where the game draws everything on its 848 x 600 page at 100 % zoom, in page
// coordinates. The reader finds each screen by an anchor image and looks for
// everything else at fixed offsets from it, so these positions are tied
// together: change one and the others move with it.
#pragma once

#include "Board.h"
#include "Screen.h"
#include "platform/Geometry.h"
#include "platform/Types.h"
#include "board/CellLayout.h"

namespace zamfor::sim {

inline constexpr int kPageWidth = 848;
inline constexpr int kPageHeight = 600;

// Anchor points: the centres of the anchor images.
inline constexpr Point kBoardAnchor = kDefaultAnchor;  // the triangle right of the score
inline constexpr Point kPanelAnchor{260, 470};      // corner of the total-score box
inline constexpr Point kPlayAgainAnchor{200, 460};  // bolted corner of the high-score frame
inline constexpr Point kHomeIconCentre{818, 110};   // site navigation strip

// The board drawn 17 pixels left of its usual place.
inline constexpr int kShiftPixels = 17;

constexpr Rect BoardArea() { return OffsetRectXY(kBoardAreaFromAnchor, kBoardAnchor.x, kBoardAnchor.y); }

// Where the balloons are laid out from: the board area's corner, or 17 pixels
// left of it.
constexpr Point BoardOrigin(bool shifted) { return {BoardArea().left - (shifted ? kShiftPixels : 0), BoardArea().top}; }

// The cell's layout square (the bps.txt rectangle) on the page.
constexpr Rect CellSquare(int row, int col, bool shifted) {
    const Point o = BoardOrigin(shifted);
    return OffsetRectXY(DefaultCellRect(row, col), o.x, o.y);
}
constexpr Point CellOrigin(int row, int col, bool shifted) {
    const Rect r = CellSquare(row, col, shifted);
    return {r.left, r.top};
}
// The balloon's highlight sits at the centre of the layout square.
constexpr Point HighlightCentre(int row, int col, bool shifted) { return RectCentre(CellSquare(row, col, shifted)); }
// Where the reader samples the balloon's colour and where it clicks.
constexpr Point SamplePoint(int row, int col, bool shifted) {
    return DefaultSamplePoint(row, col, BoardOrigin(shifted));
}
constexpr Rect SampleSquare(int row, int col, bool shifted) {
    const Point p = SamplePoint(row, col, shifted);
    return SquareAround(7, p.x, p.y);
}
// The part of the page that counts as a click on the cell's balloon.
constexpr Rect CellHitBox(int row, int col, bool shifted) {
    const Point o = CellOrigin(row, col, shifted);
    return {o.x + 3, o.y + 8, o.x + 36, o.y + 49};
}

// Drawn elements and the areas that take their clicks (a little larger than
// the drawing, as the game's buttons are).
inline constexpr Point kFirstPowerupCentre{686, 391};
inline constexpr Point kSecondPowerupCentre{686, 455};
inline constexpr Rect kFirstPowerupHit{668, 373, 704, 409};
inline constexpr Rect kSecondPowerupHit{668, 437, 704, 473};

inline constexpr Rect kBoardButton{140, 362, 420, 391};
inline constexpr Rect kBoardButtonHit{134, 356, 426, 397};
inline constexpr Rect kEndPanel{110, 368, 400, 448};
inline constexpr Rect kEndPanelHit{104, 360, 406, 454};

inline constexpr Rect kPanelButton{383, 415, 458, 449};
inline constexpr Rect kPanelButtonHit{381, 411, 460, 451};
inline constexpr Rect kPlayAgainButton{381, 455, 525, 495};
inline constexpr Rect kPlayAgainButtonHit{379, 453, 527, 497};

inline constexpr Rect kContinueButton{310, 468, 540, 522};
inline constexpr Rect kContinueGameButton{296, 146, 460, 190};
inline constexpr Rect kBackToGameButton{318, 146, 478, 190};

// A reference image: which screen shows it and where it is cut from.
struct TemplateCut {
    int id;
    Screen screen;
    int triangle;  // triangle variant the cut needs, or -1
    Rect rect;     // page coordinates, inclusive
};

inline constexpr TemplateCut kTemplateCuts[] = {
    {988, Screen::Board, -1, {807, 99, 829, 121}},          // home icon
    {169, Screen::Board, 0, {591, 551, 609, 569}},          // triangles
    {168, Screen::Board, 1, {591, 551, 609, 569}},
    {243, Screen::Board, 2, {591, 551, 609, 569}},
    {242, Screen::Board, 3, {591, 551, 609, 569}},
    {184, Screen::Board, -1, {675, 380, 685, 390}},         // first powerup
    {183, Screen::Board, -1, {676, 445, 687, 457}},         // second powerup
    {229, Screen::BoardEnd, -1, {120, 368, 217, 375}},      // end panel's top edge
    {181, Screen::BoardCleared, -1, {150, 362, 160, 391}},  // board button slice
    {239, Screen::Panel, -1, {251, 461, 269, 479}},         // panel corner
    {240, Screen::Panel, -1, {395, 415, 445, 421}},         // panel button's top edge
    {236, Screen::PlayAgain, -1, {191, 451, 209, 469}},     // wooden frame corner
    {237, Screen::PlayAgain, -1, {400, 458, 431, 490}},     // Play Again slices
    {238, Screen::PlayAgain, -1, {470, 458, 501, 490}},
    {987, Screen::Continue, -1, {383, 491, 467, 498}},      // CONTINUE lettering
    {986, Screen::Continue, -1, {380, 489, 464, 496}},
    {234, Screen::ContinueGame, -1, {356, 164, 433, 172}},  // CONTINUE GAME lettering
    {235, Screen::ContinueGame, -1, {353, 165, 435, 172}},
    {989, Screen::BackToGame, -1, {357, 164, 438, 172}},    // BACK TO GAME lettering
    {990, Screen::BackToGame, -1, {357, 163, 439, 171}},
};

}  // namespace zamfor::sim
