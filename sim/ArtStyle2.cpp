/*
 * Draws the second art style's site frame, board screen, end-of-game pop-up and cleared-board
 * button, and passes them with the four page painters from ArtStyle2Pages.cpp to DrawPageWith as
 * one ArtPainters set. Each painter reads the Game through the Scene (score, balloons left, round,
 * powerup availability, triangle option) and writes nothing back. Raised pieces are drawn through
 * a Painter made by Sprite from the base one, and most get a Glint. DrawButton is shared with the
 * pages file: a dark rounded shell, a gradient face, centred lettering, then sheen, hover light
 * and a pressed look keyed by the button's name.
 */
#include "ArtStyle2.h"

#include <algorithm>
#include <cmath>

#include "Balloons.h"
#include "Font.h"

namespace zamfor::sim::art2 {
namespace {

constexpr Pixel kWarmLight{255, 200, 90};
constexpr Pixel kSidebar{30, 58, 50};
constexpr Pixel kTile{18, 38, 32};
constexpr Pixel kPlum{46, 30, 56};

// ---- the site ------------------------------------------------------------------

// Home: a filled amber house with a dark door on a rounded tile.
void DrawHomeIcon(Painter& base, const Scene& s, const Rect& home) {
    // The dark tile is inset by one at the left and top, so the brass box drawn first shows as a
    // rim on those sides.
    Painter icon = Sprite(base, s, 0.15, 0.1);
    icon.FillRoundBox(PixelsOf(home), 5, kBrass);
    icon.FillRoundBox({home.left + 1.0, home.top + 1.0, home.right + 0.0, home.bottom + 0.0}, 4, kTile);
    const double hx = home.left, hy = home.top;
    // Chimney, then the roof with its apex at 11.5 across, then the walls; the door is cut back
    // out in the tile colour.
    icon.FillBox({hx + 15, hy + 4, hx + 17, hy + 9}, kAmber);
    icon.FillTriangle(hx + 11.5, hy + 3, hx + 2.5, hy + 12, hx + 20.5, hy + 12, kAmber);
    icon.FillBox({hx + 5, hy + 11, hx + 18, hy + 20}, kAmber);
    icon.FillBox({hx + 10, hy + 14, hx + 13, hy + 20}, kTile);
    Glint(icon, s, hx + 8.5, hy + 8.5, 2);
}

void DrawSite(Painter& p, const Scene& s, bool sidebar) {
    const PageSize page = s.layout;
    // The gradient fills the whole page; the header is a flat band over its top kHeaderHeight
    // rows.
    p.VerticalGradient({0, 0, double(page.width), double(page.height)}, {44, 40, 32}, {20, 26, 22});
    p.FillRect({0, 0, page.width - 1, kHeaderHeight - 1}, {26, 22, 18});
    DrawRoundText(p, 10, 4, "PLAY . POP . WIN", {200, 170, 110}, 1);
    // Without the sidebar only the gradient, header and its lettering are drawn.
    if (!sidebar) return;
    // The sidebar takes the rightmost kSidebarWidth columns below the header, with a lighter line
    // down its left edge.
    const int left = page.width - kSidebarWidth;
    p.FillRect({left, kHeaderHeight, page.width - 1, page.height - 1}, kSidebar);
    p.FillRect({left, kHeaderHeight, left + 1, page.height - 1}, {84, 70, 40});
    DrawHomeIcon(p, s, HomeIcon(page));

    // The other icons: a coin, a heart, a bar chart.
    const Rect coin = NavIcon(page, 1);
    // Icons are placed by NavIcon with indices 1 to 3; 11.5 centres each shape in its icon box.
    p.FillCircle(coin.left + 11.5, coin.top + 11.5, 10, {240, 150, 60});
    p.FillCircle(coin.left + 11.5, coin.top + 11.5, 6.5, {200, 110, 40});
    const Rect heart = NavIcon(page, 2);
    const double hx = heart.left + 11.5, hy = heart.top + 11.5;
    // Two lobes and a downward triangle whose top edge runs through them make the heart.
    p.FillCircle(hx - 4.5, hy - 3, 5, {220, 80, 100});
    p.FillCircle(hx + 4.5, hy - 3, 5, {220, 80, 100});
    p.FillTriangle(hx - 9.5, hy - 1.5, hx + 9.5, hy - 1.5, hx, hy + 9, {220, 80, 100});
    const Rect chart = NavIcon(page, 3);
    // Three bars four wide and six apart, each six rows taller than the last, all standing on the
    // icon's bottom row.
    for (int i = 0; i < 3; ++i)
        p.FillRect({chart.left + 3 + 6 * i, chart.bottom - 6 - 6 * i, chart.left + 7 + 6 * i, chart.bottom - 1},
                   {120, 200, 160});
}

// ---- board screen ---------------------------------------------------------------

// A left-pointing triangle on a ringed disc, set into the score bar.
struct TriangleTheme {
    Pixel bar, ring, disc, shape;
};

// Indexed by the triangle option, clamped to 0..3 before use, so an out-of-range option still
// picks a theme.
constexpr TriangleTheme kTriangleThemes[4] = {
    {{58, 40, 70}, {230, 190, 90}, {24, 104, 112}, {255, 204, 60}},    // amber on teal, plum bar
    {{206, 214, 188}, {60, 40, 90}, {104, 70, 160}, {255, 220, 90}},   // yellow on violet, sage bar
    {{44, 54, 62}, {240, 150, 70}, {200, 70, 40}, {240, 232, 200}},    // cream on rust, charcoal bar
    {{232, 196, 206}, {30, 70, 50}, {36, 96, 64}, {130, 220, 250}},    // sky on pine, pink bar
};

void DrawTriangleButton(Painter& base, const Scene& s, const TriangleTheme& t) {
    // Ring radius 9.5 and disc 7.5 leave a two-pixel ring; the triangle points left, from 4 to
    // 13.5 across the button.
    Painter p = Sprite(base, s, 0.2, 0.15);
    const double x = kTriangleButton.left, y = kTriangleButton.top, cx = x + 9.5, cy = y + 9.5;
    p.FillCircle(cx, cy, 9.5, t.ring);
    p.FillCircle(cx, cy, 7.5, t.disc);
    p.FillTriangle(x + 4, cy, x + 13.5, cy - 5.5, x + 13.5, cy + 5.5, t.shape);
    Glint(p, s, cx - 3, cy - 5, 1.5);
}

// The first powerup: a mint diamond with a dart.
void DrawFirstPowerup(Painter& base, const Scene& s, bool available) {
    // Half a pixel is added, as for the other centres here, so the shape is centred on the centre
    // pixel rather than its corner.
    const double x = kFirstPowerupCentre.x + 0.5, y = kFirstPowerupCentre.y + 0.5;
    const auto diamond = [&](Painter& p, double cx, double cy, double r, Pixel c) {
        p.FillPolygon({cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy}, c);
    };
    // An unavailable powerup is two flat grey diamonds straight on the base painter: no Sprite and
    // no glint.
    if (!available) {
        diamond(base, x, y, 11, {70, 64, 72});
        diamond(base, x, y, 9, {48, 44, 52});
        return;
    }
    Painter p = Sprite(base, s, 0.1, 0.15);
    diamond(p, x, y, 11, {16, 54, 46});
    diamond(p, x, y, 9.5, {64, 196, 150});
    diamond(p, x - 2, y - 2, 4.5, {130, 226, 192});
    p.Line(x - 4, y + 4, x + 3, y - 3, 1.2, {40, 40, 48});
    p.FillTriangle(x + 5.5, y - 5.5, x + 1.5, y - 3.5, x + 3.5, y - 1.5, {40, 40, 48});
    p.FillCircle(x - 4.5, y + 4.5, 2, {220, 60, 50});
    Glint(p, s, x - 3, y - 4, 1.5);
}

// The second powerup: an orange disc with a star.
void DrawSecondPowerup(Painter& base, const Scene& s, bool available) {
    const double x = kSecondPowerupCentre.x + 0.5, y = kSecondPowerupCentre.y + 0.5;
    if (!available) {
        base.FillCircle(x, y, 11, {70, 64, 72});
        base.FillCircle(x, y, 9, {48, 44, 52});
        return;
    }
    Painter p = Sprite(base, s, 0.15, 0.1);
    p.FillCircle(x, y, 11, {80, 30, 10});
    // The shade runs from 0 at the disc's top edge to 1 at its bottom: a row at y gives 9.5 / 19 =
    // 0.5, an even mix.
    p.FillEllipse(x, y, 9.5, 9.5, [=](double, double py) {
        return Mix({250, 150, 50}, {196, 76, 20}, std::clamp((py - y + 9.5) / 19, 0.0, 1.0));
    });
    // An upward and a downward triangle overlap to form the star.
    p.FillTriangle(x, y - 7, x - 6, y + 4, x + 6, y + 4, {255, 236, 140});
    p.FillTriangle(x, y + 7, x - 6, y - 3.5, x + 6, y - 3.5, {255, 236, 140});
    Glint(p, s, x + 4, y - 5, 1.5);
}

// The tray stands right of the field, never over it.
void DrawPowerupTray(Painter& p, const Scene& s) {
    // The tray spans x 671..701, left of where the first powerup centre lies? No: the tray sits at
    // x 671..701 and both powerups are then drawn over it.
    p.RoundRect(PixelsOf(Rect{671, 362, 701, 484}), 10, kPlum, {{16, 10, 20}, {120, 90, 60}});
    DrawFirstPowerup(p, s, s.game.PowerupAvailable(1));
    DrawSecondPowerup(p, s, s.game.PowerupAvailable(2));
}

void DrawBoardScreen(Painter& p, const Scene& s) {
    const Game& g = s.game;
    p.RoundRect(PixelsOf(Rect{116, 19, 686, 500}), 14, kPlum,
                {{22, 14, 26}, {96, 66, 104}, {150, 110, 150}, {96, 66, 104}, {70, 48, 78}});
    p.FillRect(kBoardField, kField);
    const TriangleTheme& t = kTriangleThemes[std::clamp(g.Options().triangle, 0, 3)];
    p.RoundRect(PixelsOf(kScoreBar), 20, t.bar, {Darker(t.bar, 0.45), Lighter(t.bar, 0.2)});
    // Lettering follows the bar's mean brightness: the sage bar averages 202, over 140, so it gets
    // dark plum ink; the plum bar averages 56 and gets amber.
    const Pixel ink = (t.bar.r + t.bar.g + t.bar.b) / 3 > 140 ? Pixel{60, 36, 50} : kAmber;
    DrawRoundText(p, 146, 524, "POINTS", ink, 1.5);
    DrawRoundText(p, 146, 550, std::to_string(g.Score()), ink, 2);
    DrawRoundText(p, 296, 524, "LEFT", ink, 1.5);
    DrawRoundText(p, 296, 550, std::to_string(g.CurrentBoard().CountBalloons()), ink, 2);
    DrawRoundText(p, 446, 524, "ROUND " + std::to_string(g.GameNumber()), ink, 1.2);
    // Order sets the stacking: triangle button, balloons, bursts, the tray, then the gain on top
    // of everything.
    DrawTriangleButton(p, s, t);
    DrawBalloons(p, g);
    DrawBursts(p, g);
    DrawPowerupTray(p, s);
    DrawGain(p, g);
}

// The end-of-game pop-up: a navy card under a studded brass band.
void DrawEndPanel(Painter& base, const Scene& s) {
    const Game& g = s.game;
    const Rect r = kEndPanel;
    // The shadow goes on the base painter, offset by 4 both ways, before the card's Sprite.
    base.FillRect(Moved(r, 4, 4), {16, 20, 24});
    Painter p = Sprite(base, s, 0.1, 0.2);
    p.FillRect(r, {10, 14, 26});
    p.FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, {26, 38, 64});
    p.FillRect({r.left + 1, r.top + 1, r.right - 1, r.top + 8}, kBrass);
    // Studs every 14 pixels from 8 in, stopping short of the last four columns.
    for (int x = r.left + 8; x < r.right - 4; x += 14) p.FillCircle(x + 0.5, r.top + 4.5, 1.8, {110, 74, 20});
    // Centre of an inclusive rectangle: left 120 and right 729 give 425.
    const double mid = (r.left + r.right + 1) / 2.0;
    DrawRoundTextCentred(p, mid, r.top + 26, "OUT OF MOVES", kAmber, 1.8);
    DrawRoundTextCentred(p, mid - 30, r.top + 58, "LEFT " + std::to_string(g.CurrentBoard().CountBalloons()),
                         {150, 190, 210}, 1.2);
    // The OK button is 62 wide, 12 from the right and 8 from the bottom; clicks use kEndPanelHit.
    const Rect ok{r.right - 74, r.bottom - 24, r.right - 12, r.bottom - 8};
    DrawButton(p, s, ok, kEndPanelHit, "end-panel", "OK", {{80, 200, 190}, {24, 120, 118}, {10, 34, 40}, 1.4});
    Glint(p, s, r.left + 40.5, r.top + 4.5, 2.5, kWarmLight);
}

// CLEARED: a violet bar across the empty board.
void DrawBoardButton(Painter& base, const Scene& s) {
    const Rect r = kBoardButton;
    // The shadow is offset by 3 both ways on the base painter, outside the button's Sprite.
    base.FillRoundBox(PixelsOf(Moved(r, 3, 3)), 8, {20, 30, 26});
    DrawButton(base, s, r, kBoardButtonHit, "board-button", "ALL CLEAR!  NEXT BOARD",
               {{186, 110, 226}, {104, 36, 144}, kAmber, 1.2});
    Glint(base, s, 156.5, 368.5, 2, kWarmLight);
}

}  // namespace

void DrawButton(Painter& base, const Scene& s, const Rect& r, const Rect& hit, const char* name,
                const std::string& text, const ButtonLook& look) {
    Painter p = Sprite(base, s, 0.1, 0.12);
    // Inclusive height, so the face gradient reaches 1 just past the bottom row: top 100, bottom
    // 129 gives 30, and row 115 mixes evenly.
    const double height = r.bottom + 1.0 - r.top;
    // The shell is the bottom colour darkened by 0.45; the face is inset by 1.5 with a smaller
    // corner radius.
    p.FillRoundBox(PixelsOf(r), 8, Darker(look.bottom, 0.45));
    p.FillRoundBox({r.left + 1.5, r.top + 1.5, r.right - 0.5, r.bottom - 0.5}, 6.5, [&](double, double y) {
        return Mix(look.top, look.bottom, std::clamp((y - r.top) / height, 0.0, 1.0));
    });
    DrawRoundTextCentred(p, (r.left + r.right + 1) / 2.0, (r.top + r.bottom + 1) / 2.0, text, look.ink,
                         look.letterSize);
    // Sheen at 30% of the width; HoverLight compares against the hit box, and Pressed looks the
    // button up by name.
    Sheen(p, s, r, r.left + 0.3 * (r.right - r.left), 3, 0.3);
    HoverLight(p, s, r, hit);
    Pressed(p, s, r, name);
}

void DrawPage(Painter& page, const Scene& scene) {
    // Aggregate initialisation takes these in the order ArtPainters declares its members; the last
    // four come from ArtStyle2Pages.cpp.
    static constexpr ArtPainters kPainters{DrawSite,        DrawBoardScreen,     DrawEndPanel,     DrawBoardButton,
                                           DrawPanelScreen, DrawPlayAgainScreen, DrawInterstitial, DrawLoading};
    DrawPageWith(kPainters, page, scene);
}

}  // namespace zamfor::sim::art2
