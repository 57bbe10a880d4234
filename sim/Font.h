// A 5 x 7 pixel font for the game's lettering.
#pragma once

#include <string>

#include "Canvas.h"

namespace zamfor::sim {

inline constexpr double kRoundTextStretch = 1.2;

// Width in pixels of text at an integer scale (bold adds one pixel per glyph).
int TextWidth(const std::string& text, int scale = 1, bool bold = false);
inline int TextHeight(int scale = 1) { return 7 * scale; }

// Draws with the top-left corner of the first glyph at (x, y), in page units.
void DrawText(Painter& painter, double x, double y, const std::string& text, Pixel colour, int scale = 1,
              bool bold = false);
// Centred on (cx, cy).
void DrawTextCentred(Painter& painter, double cx, double cy, const std::string& text, Pixel colour, int scale = 1,
                     bool bold = false);

// A rounder, slanted lettering from the same glyphs: every glyph pixel a
// round dot of `size` page units, rows stretched a little, leaning right.
double RoundTextWidth(const std::string& text, double size);
inline double RoundTextHeight(double size) { return 7 * size * kRoundTextStretch; }
void DrawRoundText(Painter& painter, double x, double y, const std::string& text, Pixel colour, double size);
void DrawRoundTextCentred(Painter& painter, double cx, double cy, const std::string& text, Pixel colour,
                          double size);

}  // namespace zamfor::sim
