// The game in its second art style: the same page, rules, places and hit
// boxes as the first, drawn with other pictures, another field colour and
// another cell lattice (kArt2Cells).
#pragma once

#include <string>

#include "PageParts.h"
#include "Screen.h"

namespace zamfor::sim::art2 {

// The board field: a muted teal, far from every balloon colour and from white.
inline constexpr Pixel kField{84, 122, 110};
inline constexpr Pixel kAmber{255, 204, 96};
inline constexpr Pixel kBrass{214, 164, 60};
inline constexpr Pixel kCream{236, 220, 190};

void DrawPage(Painter& page, const Scene& scene);

// The pages after a game and between games (ArtStyle2Pages.cpp).
void DrawPanelScreen(Painter& stage, const Scene& s);
void DrawPlayAgainScreen(Painter& stage, const Scene& s);
void DrawInterstitial(Painter& page, Painter& stage, const Scene& s, Screen screen);
void DrawLoading(Painter& stage);

// A rounded button shaded from top to bottom with its lettering centred.
struct ButtonLook {
    Pixel top, bottom, ink;
    double letterSize;
};
void DrawButton(Painter& base, const Scene& s, const Rect& r, const Rect& hit, const char* name,
                const std::string& text, const ButtonLook& look);

}  // namespace zamfor::sim::art2
