// The game's page as the site lays it out, measured in CSS pixels at 100 %
// zoom. The site has a minimum layout of 848 x 600: a header strip across the
// top, a 52-pixel navigation column against the right edge, and the game's
// 796 x 600 stage centred in what is left. Everything the game draws is given
// in stage coordinates; at the minimum layout the stage's origin is the
// page's, so the stage numbers below are also the page numbers there.
#pragma once

#include "Board.h"
#include "platform/Types.h"

namespace zamfor::sim {

// ---- small geometry of our own --------------------------------------------

constexpr bool Contains(const Rect& r, Point p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
constexpr Rect Moved(const Rect& r, int dx, int dy) { return {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }
constexpr Point Moved(Point p, int dx, int dy) { return {p.x + dx, p.y + dy}; }
// The middle pixel of a rectangle whose sides are an odd number of pixels long.
constexpr Point Middle(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
constexpr Rect Around(Point c, int half) { return {c.x - half, c.y - half, c.x + half, c.y + half}; }

// ---- the site ----------------------------------------------------------------

inline constexpr int kPageWidth = 848;  // the minimum layout
inline constexpr int kPageHeight = 600;
inline constexpr int kHeaderHeight = 17;
inline constexpr int kSidebarWidth = 52;
inline constexpr int kStageWidth = kPageWidth - kSidebarWidth;
inline constexpr int kStageHeight = kPageHeight;

struct PageSize {
    int width = kPageWidth;
    int height = kPageHeight;
    friend bool operator==(const PageSize&, const PageSize&) = default;
};

// A browser window narrower or shorter than the minimum layout scrolls: the
// layout keeps its minimum size and the viewport shows its top-left part.
constexpr PageSize LayoutFor(int cssWidth, int cssHeight) {
    return {cssWidth > kPageWidth ? cssWidth : kPageWidth, cssHeight > kPageHeight ? cssHeight : kPageHeight};
}

// The stage is centred in the content column left of the navigation column,
// and vertically in the page.
constexpr Point StageOrigin(PageSize page) {
    return {(page.width - kSidebarWidth - kStageWidth) / 2, (page.height - kStageHeight) / 2};
}
constexpr Point StageToPage(PageSize page, Point p) {
    const Point o = StageOrigin(page);
    return {p.x + o.x, p.y + o.y};
}
constexpr Point PageToStage(PageSize page, Point p) {
    const Point o = StageOrigin(page);
    return {p.x - o.x, p.y - o.y};
}

// The navigation column's icons, 23 x 23 each, 18 pixels in from the right edge.
inline constexpr int kIconSize = 23;
inline constexpr int kIconRightMargin = 18;
inline constexpr int kHomeIconTop = 99;
inline constexpr int kIconSpacing = 50;  // home, then favourites, chat, trophies
constexpr Rect NavIcon(PageSize page, int index) {
    const int right = page.width - 1 - kIconRightMargin, top = kHomeIconTop + index * kIconSpacing;
    return {right - kIconSize + 1, top, right, top + kIconSize - 1};
}
constexpr Rect HomeIcon(PageSize page) { return NavIcon(page, 0); }

// ---- the board screens (stage coordinates) -----------------------------------

// The green triangle button at the right end of the score bar; 19 x 19.
inline constexpr Point kTriangleCentre{600, 560};
inline constexpr Rect kTriangleButton = Around(kTriangleCentre, 9);
inline constexpr Rect kScoreBar{118, 508, 704, 592};

// The field the balloons stand on, inside the board's wooden frame.
inline constexpr Rect kBoardField{130, 33, 670, 490};
inline constexpr Rect kBoardFrame{118, 21, 674, 496};
inline constexpr int kCellPitchX = 36;
inline constexpr int kCellPitchY = 44;
// Balloon bodies are ellipses of 31 x 39 pixels; the first one's middle pixel
// lies 22 right of and 30 below the field's corner.
inline constexpr int kFirstBodyX = kBoardField.left + 22;
inline constexpr int kFirstBodyY = kBoardField.top + 30;
inline constexpr double kBodyRadiusX = 15.5;
inline constexpr double kBodyRadiusY = 19.5;
// The glint on every balloon: 4 left of and 12 above the body's middle.
inline constexpr Point kGlintFromBody{-4, -12};
// Drawn 17 pixels to the left on some boards.
inline constexpr int kShiftPixels = 17;

// Where one art style puts its balloons: the lattice, the body and its glint.
// The reader takes the glint as the cell's middle and samples the body 6 right
// of and 18 below it, so every style keeps that point well inside the body.
struct CellGeometry {
    int pitchX, pitchY;
    Point firstBody;  // the middle pixel of the body in row 0, column 0
    double radiusX, radiusY;
    Point glintFromBody;
    int hitHalfWidth, hitHalfHeight;  // a click this far from the middle still pops
};

inline constexpr CellGeometry kClassicCells{kCellPitchX, kCellPitchY,      {kFirstBodyX, kFirstBodyY},
                                            kBodyRadiusX, kBodyRadiusY,    kGlintFromBody,
                                            17,           21};
// The second art style: narrower, taller cells of 34 x 45, the first body 36
// right of and 22 below the field's corner, so that the lattice keeps inside
// the field when drawn 17 pixels to the left; bodies of 29 x 39 with the
// glint 5 left of and 13 above the middle.
inline constexpr CellGeometry kArt2Cells{34, 45, {kBoardField.left + 36, kBoardField.top + 22}, 14.5, 19.5, {-5, -13},
                                         16, 21};

inline constexpr int kArtStyles = 2;
// Art styles are numbered from 1; anything else is the first.
constexpr const CellGeometry& CellsOfArt(int art) { return art == 2 ? kArt2Cells : kClassicCells; }

// The middle pixel of the balloon body in a cell.
constexpr Point BodyCentre(const CellGeometry& g, int row, int col, bool shifted) {
    return {g.firstBody.x + g.pitchX * col - (shifted ? kShiftPixels : 0), g.firstBody.y + g.pitchY * row};
}
constexpr Point GlintCentre(const CellGeometry& g, int row, int col, bool shifted) {
    return Moved(BodyCentre(g, row, col, shifted), g.glintFromBody.x, g.glintFromBody.y);
}
// A click anywhere on the body, or a pixel around it, pops the balloon.
constexpr Rect CellHitBox(const CellGeometry& g, int row, int col, bool shifted) {
    const Point c = BodyCentre(g, row, col, shifted);
    return {c.x - g.hitHalfWidth, c.y - g.hitHalfHeight, c.x + g.hitHalfWidth, c.y + g.hitHalfHeight};
}
constexpr Point BodyCentre(int row, int col, bool shifted) { return BodyCentre(kClassicCells, row, col, shifted); }
constexpr Point GlintCentre(int row, int col, bool shifted) { return GlintCentre(kClassicCells, row, col, shifted); }
constexpr Rect CellHitBox(int row, int col, bool shifted) { return CellHitBox(kClassicCells, row, col, shifted); }

// The powerup tray right of the board, with the two powerup buttons.
inline constexpr Rect kPowerupTray{664, 356, 708, 484};
inline constexpr Point kFirstPowerupCentre{682, 391};   // a round red button
inline constexpr Point kSecondPowerupCentre{686, 455};  // a square blue-grey button
inline constexpr Rect kFirstPowerupHit = Around(kFirstPowerupCentre, 16);
inline constexpr Rect kSecondPowerupHit = Around(kSecondPowerupCentre, 16);
// The first powerup's charge lights: single green pixels on the tray's left
// rim, two beside row 7 and two beside row 8.
inline constexpr Point kChargeLights[] = {{665, 374}, {665, 380}, {665, 418}, {665, 424}};

// The green CLEARED! button over an empty board, and the end-of-game panel.
inline constexpr Rect kBoardButton{140, 362, 420, 391};
inline constexpr Rect kBoardButtonHit{134, 356, 426, 397};
inline constexpr Rect kEndPanel{110, 368, 400, 448};
inline constexpr Rect kEndPanelHit{104, 360, 406, 454};

// ---- the pages after a game (stage coordinates) --------------------------------

// The score panel: its total-score box's rounded corner sits at the anchor.
inline constexpr Point kPanelCorner{260, 470};
inline constexpr Rect kPanelButton{383, 415, 458, 449};
inline constexpr Rect kPanelButtonHit{381, 411, 460, 451};
// The Play Again page: a wooden frame bolted at its top-left corner.
inline constexpr Point kFrameBolt{200, 460};
inline constexpr Rect kPlayAgainButton{381, 455, 525, 495};
inline constexpr Rect kPlayAgainButtonHit{379, 453, 527, 497};

// The interstitial pages' buttons.
inline constexpr Rect kContinueButton{310, 468, 540, 522};
inline constexpr Rect kContinueGameButton{296, 146, 460, 190};
inline constexpr Rect kBackToGameButton{318, 146, 478, 190};

}  // namespace zamfor::sim
