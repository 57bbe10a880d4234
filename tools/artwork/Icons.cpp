// The hint arrow, the program's icon and the options dialog's two small
// icons, with the balloons they share.
#include <algorithm>
#include <cmath>

#include "Artwork.h"

namespace artwork {

Colour BalloonBlue() { return Hex(0x2F7BEA); }
Colour BalloonRed() { return Hex(0xE23B3B); }
Colour BalloonGreen() { return Hex(0x25B35A); }
Colour BalloonYellow() { return Hex(0xF5BE21); }
Colour BalloonPurple() { return Hex(0x9B4DE0); }

void DrawBalloon(Canvas& c, float cx, float cy, float r, Colour body, float opacity) {
    // The knot first, so the body overlaps its top.
    c.Fill(Polygon({{cx - r * 0.22f, cy + r * 1.18f}, {cx, cy + r * 0.9f}, {cx + r * 0.22f, cy + r * 1.18f}}),
           Darken(body, 0.25f), opacity);
    c.Fill(Ellipse(cx, cy, r * 0.92f, r * 1.05f),
           Radial(cx - r * 0.35f, cy - r * 0.4f, r * 1.7f, Lighten(body, 0.35f), Darken(body, 0.45f)), opacity);
    c.Fill(Ellipse(cx - r * 0.36f, cy - r * 0.45f, r * 0.22f, r * 0.3f), Hex(0xFFFFFF, 0.75f), opacity);
}

Canvas DrawArrow(float scale) {
    // Drawn over any picture with white as the see-through colour: the edge
    // is hard (no pixel between white and the arrow), the outline dark so it
    // stands out on light balloons, and no pixel inside is pure white.
    constexpr int kSize = 23;
    const Distance shape = Unite(Box(8, 0.5f, 15, 12), Polygon({{1, 10}, {22, 10}, {11.5f, 22.5f}}));
    // Painted on the outline's own colour, so the edge pixels kept below
    // are outline, not outline faded into white.
    Canvas fill(kSize, kSize, Hex(0x5A0A0A), scale);
    fill.Fill(Grow(shape, -1.3f), Vertical(0, kSize, Hex(0xFF5A4E), Hex(0xC4120C)));
    fill.Fill(Intersect(Grow(shape, -2.3f), Box(0, 0, 11.5f, kSize)), Hex(0xFFD0C8), 0.35f);
    Canvas arrow(kSize, kSize, Hex(0xFFFFFF), scale);
    for (int y = 0; y < arrow.Height(); ++y)
        for (int x = 0; x < arrow.Width(); ++x)
            if (shape((x + 0.5f) / scale, (y + 0.5f) / scale) <= 0) {
                Colour p = fill.At(x, y);
                p.r = std::min(p.r, 0.98f);
                arrow.Blend(x, y, p, 1);
            }
    return arrow;
}

Canvas DrawProgramIcon(int size) {
    const float s = float(size);
    Canvas c(size, size);
    const float radius = s * 0.22f;
    c.Fill(Box(0, 0, s, s, radius), Hex(0x05070D));
    c.Fill(Box(s / 32, s / 32, s - s / 32, s - s / 32, radius * 0.9f), Vertical(0, s, Hex(0x2C3757), Hex(0x111628)));
    if (size <= 16) {
        DrawBalloon(c, s * 0.34f, s * 0.38f, s * 0.24f, BalloonBlue());
        DrawBalloon(c, s * 0.62f, s * 0.5f, s * 0.27f, BalloonRed());
        return c;
    }
    DrawBalloon(c, s * 0.32f, s * 0.36f, s * 0.2f, BalloonBlue());
    DrawBalloon(c, s * 0.68f, s * 0.34f, s * 0.2f, BalloonGreen());
    DrawBalloon(c, s * 0.5f, s * 0.56f, s * 0.23f, BalloonRed());
    return c;
}

Canvas DrawTestSoundIcon(float scale) {
    Canvas c(16, 16, {0, 0, 0, 0}, scale);
    const Distance speaker = Unite(Box(1, 5.5f, 4.5f, 10.5f, 0.8f), Polygon({{3.5f, 5.5f}, {7.5f, 2}, {7.5f, 14}, {3.5f, 10.5f}}));
    c.Fill(Grow(speaker, 0.7f), Hex(0x1B2133));
    c.Fill(speaker, Vertical(2, 14, Hex(0xA3ACC0), Hex(0x555E74)));
    // Two waves to the right of the cone.
    const Distance wedge = Polygon({{7, 8}, {17, -2.5f}, {17, 18.5f}});
    for (const float r : {3.6f, 6.6f}) c.Fill(Intersect(Outline(Circle(7, 8, r), 0.8f), wedge), Darken(BalloonBlue(), 0.1f));
    return c;
}

Canvas DrawBrowseSoundIcon(float scale) {
    Canvas c(16, 16, {0, 0, 0, 0}, scale);
    const Colour yellow = BalloonYellow(), edge = Darken(yellow, 0.5f);
    // The folder's back with its tab, then the front leaf tilted open.
    c.Fill(Unite(Box(0.5f, 2.5f, 7, 6, 1), Box(0.5f, 3.5f, 14.5f, 14, 1)), edge);
    c.Fill(Unite(Box(1.5f, 3.5f, 6, 6, 0.5f), Box(1.5f, 4.5f, 13.5f, 13, 0.5f)), Darken(yellow, 0.2f));
    c.Fill(Polygon({{3, 6.5f}, {16, 6.5f}, {14, 14}, {0.5f, 14}}), edge);
    c.Fill(Polygon({{3.7f, 7.5f}, {14.7f, 7.5f}, {13.2f, 13}, {1.8f, 13}}), Vertical(7, 13, Lighten(yellow, 0.45f), yellow));
    return c;
}

}  // namespace artwork
