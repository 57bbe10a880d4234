// The main window's background: a dark console with the board's screen at
// the top, the statistics read-out below it, the tray of button slots and
// the status strip. The panes' pale yellow text is drawn over the read-out
// and the strip, so both stay dark and quiet.
#include "Artwork.h"

namespace artwork {

namespace {

constexpr float W = kSkinWidth, H = kSkinHeight;

// Pane rows of the statistics read-out and the status strip (text tops).
constexpr float kStatsTop = H - 138, kStatsBottom = H - 101;
constexpr float kStripTop = H - 23;
constexpr float kTrayTop = kCollapseHeight;
constexpr float kTrayBottom = kStripTop - 2;

Colour Ground() { return Hex(0x0D1120); }

void DrawScreen(Canvas& c, const Font& font) {
    const float l = kDisplayLeft, t = kDisplayTop, r = kDisplayRight, b = kDisplayBottom;
    // Bezel around the glass, a pixel of dark edge at the glass itself.
    c.Fill(Box(l - 4, t - 5, r + 4, b + 1, 6), Vertical(t - 5, b + 1, Hex(0x2C3656), Hex(0x1A2035)));
    c.Fill(Box(l - 1, t - 1, r + 1, b + 1, 2), Hex(0x05070D));
    // The glass: deep blue-green, lit in the middle; no feature near its
    // edges, so the control's own copy of it joins the frame without a seam.
    c.Fill(Box(l, t, r, b), Radial((l + r) / 2, t + (b - t) * 0.42f, 150, Hex(0x123049), Hex(0x07121F)));
    // A faint board of dots, the shape of what the screen will show.
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 15; ++column) {
            const float x = l + 13 + column * 13.2f, y = t + 20 + row * 14.5f;
            c.Fill(Circle(x, y, 1.3f), Hex(0x5FA8D3), 0.16f);
        }
    // A watermark in the middle: three balloons and the name.
    const float mx = (l + r) / 2, my = t + (b - t) * 0.44f;
    DrawBalloon(c, mx - 16, my - 8, 11, BalloonBlue(), 0.34f);
    DrawBalloon(c, mx + 16, my - 8, 11, BalloonGreen(), 0.34f);
    DrawBalloon(c, mx, my + 2, 12, BalloonRed(), 0.4f);
    const char* name = "ZAMFOR";
    const float size = 15;
    font.Draw(c, name, size, mx - font.Width(name, size) / 2, my + 38, Hex(0xBFD8EA, 0.22f));
    // A glassy sheen over the top.
    c.Fill(Box(l, t, r, t + 60), Vertical(t, t + 60, Hex(0xFFFFFF, 0.07f), Hex(0xFFFFFF, 0)));
}

void DrawReadout(Canvas& c) {
    const float l = 4, r = W - 4, t = kStatsTop - 0.5f, b = kStatsBottom - 3;
    c.Fill(Box(l, t, r, b, 4), Hex(0x070A14));
    c.Fill(Box(l + 1, t + 1, r - 1, b - 1, 3), Vertical(t, b, Hex(0x0A0F1D), Hex(0x0E1426)));
    // A hairline between the two rows of panes.
    c.Fill(Box(l + 8, t + 17, r - 8, t + 18), Hex(0x26304A), 0.55f);
    c.Fill(Box(l, b, r, b + 1), Hex(0x2C3656), 0.6f);
}

void DrawTray(Canvas& c) {
    const float l = 4, r = W - 4;
    c.Fill(Box(l - 1, kTrayTop, r + 1, kTrayBottom + 1, 7), Hex(0x070A14));
    c.Fill(Box(l, kTrayTop + 1, r, kTrayBottom, 6), TrayColour());
    c.Fill(Intersect(Outline(Box(l, kTrayTop + 1, r, kTrayBottom, 6), 0.5f), Box(0, kTrayTop, W, kTrayTop + 4)),
           Hex(0x3A4568), 0.9f);
    // A recessed slot under each button: dark above, a lit lip below.
    for (const Slot s : {kShowHintSlot, kPlayHintSlot, kAutoPlaySlot, kCollapseSlot}) {
        const float x = float(s.x), y = float(s.y);
        c.Fill(Box(x - 1, y - 1, x + kButtonWidth + 1, y + kButtonHeight + 1, 9), Hex(0x04060C));
        c.Fill(Intersect(Outline(Box(x - 1, y - 1, x + kButtonWidth + 1, y + kButtonHeight + 1, 9), 0.5f),
                         Box(0, y + kButtonHeight - 2, W, y + kButtonHeight + 2)),
               Hex(0x3A4568), 0.9f);
    }
}

void DrawStrip(Canvas& c) {
    c.Fill(Box(0, kStripTop, W, H), Vertical(kStripTop, H, Hex(0x0B0F1C), Hex(0x06080F)));
    c.Fill(Box(0, kStripTop, W, kStripTop + 1), Hex(0x2C3656));
    // Between the status text and the play time.
    c.Fill(Box(W - 67, kStripTop + 4, W - 66, H - 4), Hex(0x2C3656));
}

}  // namespace

Canvas DrawSkin(const Font& font, float scale) {
    Canvas c(kSkinWidth, kSkinHeight, Ground(), scale);
    c.Fill(Box(0, 0, W, H), Vertical(0, H, Hex(0x161C31), Hex(0x0A0D18)));
    // The console body holding the screen and the read-out.
    c.Fill(Box(1, 1, W - 1, kStatsBottom + 1, 9), Hex(0x05070D));
    c.Fill(Box(2, 2, W - 2, kStatsBottom, 8), Vertical(2, kStatsBottom, Hex(0x232B45), Hex(0x161C2F)));
    c.Fill(Intersect(Outline(Box(2, 2, W - 2, kStatsBottom, 8), 0.5f), Box(0, 0, W, 6)), Hex(0x46527A));
    DrawScreen(c, font);
    DrawReadout(c);
    DrawTray(c);
    DrawStrip(c);
    return c;
}

Colour TrayColour() { return Hex(0x151B2D); }

}  // namespace artwork
