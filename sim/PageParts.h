// What every art style's drawing shares: the scene it draws, and the
// touches the live page gives its sprites that the old captures lack.
#pragma once

#include <cstdint>

#include "Canvas.h"
#include "Game.h"
#include "PageLayout.h"
#include "Render.h"

namespace zamfor::sim {

inline constexpr Pixel kWhite{255, 255, 255};
inline constexpr Pixel kBlack{0, 0, 0};

// What every drawing function needs besides the painter.
struct Scene {
    const Game& game;
    RenderStyle style;
    PageSize layout;
};

// One art style's drawing of each part of the page.
struct ArtPainters {
    void (*site)(Painter& page, const Scene& s, bool sidebar);
    void (*boardScreen)(Painter& stage, const Scene& s);
    void (*endPanel)(Painter& stage, const Scene& s);
    void (*boardButton)(Painter& stage, const Scene& s);
    void (*panelScreen)(Painter& stage, const Scene& s);
    void (*playAgainScreen)(Painter& stage, const Scene& s);
    void (*interstitial)(Painter& page, Painter& stage, const Scene& s, Screen screen);
    void (*loading)(Painter& stage);
};
// The page of the game's screen, drawn by one art style.
void DrawPageWith(const ArtPainters& art, Painter& page, const Scene& scene);

// A sprite as the live page places it: a fraction of a pixel off the whole
// pixel it sat on in the old captures.
Painter Sprite(const Painter& p, const Scene& s, double dx, double dy);

bool Hovered(const Scene& s, const Rect& hit);
// A button under the cursor is drawn a little lighter.
void HoverLight(Painter& p, const Scene& s, const Rect& drawn, const Rect& hit);
// While the next screen loads the pressed button stays pushed in.
void Pressed(Painter& p, const Scene& s, const Rect& drawn, const char* name);

// A glint of light the live page's glossy sprites catch: a small soft star
// centred on (x, y), white unless said.
void Glint(Painter& p, const Scene& s, double x, double y, double size, Pixel light = kWhite);
// A soft band of light across a glossy sprite, running down to the right.
void Sheen(Painter& p, const Scene& s, const Rect& area, double x, double width, double strength);

// A popped balloon bursts into a ring of short streaks in its colour.
void DrawBursts(Painter& p, const Game& g);
// The points of the last pop float up from the top of the board.
void DrawGain(Painter& p, const Game& g);
// The site's advertisement on the interstitial pages.
void DrawAd(Painter& p, Rect r, uint64_t seed);

}  // namespace zamfor::sim
