// Glossy pill buttons in the balloon colours: a glyph and the label, lit
// from above; hover brightens and rims the face, pressed sinks it one pixel,
// disabled greys it while keeping the label readable.
#include <string>

#include "Artwork.h"

namespace artwork {

namespace {

struct FaceLook {
    const char* label;
    Colour base;
    Colour ink;     // label and glyph
    Colour shadow;  // one pixel below the ink
};

FaceLook LookOf(ButtonFace face) {
    const Colour white = Hex(0xFFFFFF), deep = Hex(0x0B1020, 0.55f);
    switch (face) {
        case ButtonFace::Collapse: return {"Collapse", BalloonYellow(), Hex(0x2E2100), Hex(0xFFF3C4, 0.45f)};
        case ButtonFace::Expand: return {"Expand", BalloonYellow(), Hex(0x2E2100), Hex(0xFFF3C4, 0.45f)};
        case ButtonFace::PlayHint: return {"Play Hint", BalloonGreen(), white, deep};
        case ButtonFace::ShowHint: return {"Show Hint", BalloonBlue(), white, deep};
        case ButtonFace::AutoPlay: return {"Autoplay", BalloonPurple(), white, deep};
        case ButtonFace::Stop: return {"Stop", BalloonRed(), white, deep};
    }
    return {"", white, white, deep};
}

constexpr float kGlyph = 11;  // the glyph's box, in pixels

// The small picture left of the label, in a kGlyph box at (x, y).
Distance Glyph(ButtonFace face, float x, float y) {
    const float s = kGlyph, cx = x + s / 2, cy = y + s / 2;
    switch (face) {
        case ButtonFace::Collapse:
            return Unite(Segment(x + 1.5f, cy + 2.5f, cx, cy - 2.5f, 1.3f), Segment(cx, cy - 2.5f, x + s - 1.5f, cy + 2.5f, 1.3f));
        case ButtonFace::Expand:
            return Unite(Segment(x + 1.5f, cy - 2.5f, cx, cy + 2.5f, 1.3f), Segment(cx, cy + 2.5f, x + s - 1.5f, cy - 2.5f, 1.3f));
        case ButtonFace::PlayHint: return Polygon({{x + 2, y}, {x + s, cy}, {x + 2, y + s}});
        case ButtonFace::ShowHint: {
            // An eye: an almond outline and its pupil.
            const Distance almond = Intersect(Circle(cx, cy + 4.2f, 7), Circle(cx, cy - 4.2f, 7));
            return Unite(Outline(almond, 0.8f), Circle(cx, cy, 2));
        }
        case ButtonFace::AutoPlay:
            return Unite(Polygon({{x - 1, y + 1}, {x + 6, cy}, {x - 1, y + s - 1}}),
                         Polygon({{x + 5, y + 1}, {x + 12, cy}, {x + 5, y + s - 1}}));
        case ButtonFace::Stop: return Box(x + 1, y + 1, x + s - 1, y + s - 1, 1.5f);
    }
    return Box(0, 0, 0, 0);
}

}  // namespace

Canvas DrawButton(const Font& font, ButtonFace face, ButtonState state, float scale) {
    const float w = kButtonWidth, h = kButtonHeight;
    FaceLook look = LookOf(face);
    const bool pressed = state == ButtonState::Pressed, hover = state == ButtonState::Hover;
    if (state == ButtonState::Disabled) {
        // One grey for all: a pale face greyed would leave light ink unreadable.
        look.base = Hex(0x4A505E);
        look.ink = Hex(0xB4BAC6);
        look.shadow = Hex(0x0B1020, 0.6f);
    }
    if (hover) look.base = Lighten(look.base, 0.16f);
    const Colour base = look.base;

    Canvas c(int(w), int(h), TrayColour(), scale);
    // Rim, then the body inside it.
    c.Fill(Box(0, 0, w, h, 8), Mix(Darken(base, 0.72f), Hex(0x05070D), 0.4f));
    const Distance body = Box(1, 1, w - 1, h - 1, 7);
    if (pressed)
        c.Fill(body, Vertical(1, h - 1, Darken(base, 0.5f), Darken(base, 0.12f)));
    else
        c.Fill(body, Vertical(1, h - 1, Lighten(base, 0.22f), Darken(base, 0.3f)));
    // Gloss on the upper half, or a faint sheen at the bottom when sunk.
    if (pressed) {
        c.Fill(Intersect(body, Box(0, h / 2, w, h)), Vertical(h / 2, h, Hex(0xFFFFFF, 0), Hex(0xFFFFFF, 0.12f)));
        c.Fill(Intersect(Outline(body, 1), Box(0, 0, w, 6)), Hex(0x000000, 0.35f));
    } else {
        const float gloss = state == ButtonState::Disabled ? 0.22f : 0.42f;
        c.Fill(Box(3, 2, w - 3, h / 2 + 0.5f, 6), Vertical(2, h / 2, Hex(0xFFFFFF, gloss), Hex(0xFFFFFF, gloss * 0.2f)));
        c.Fill(Intersect(Outline(Box(1.5f, 1.5f, w - 1.5f, h - 1.5f, 6.5f), 0.5f), Box(0, 0, w, h / 2)),
               Hex(0xFFFFFF, hover ? 0.55f : 0.3f));
    }
    if (hover) c.Fill(Outline(Box(1.5f, 1.5f, w - 1.5f, h - 1.5f, 6.5f), 0.6f), Lighten(base, 0.6f), 0.7f);

    // Glyph and label, centred together; the baseline sits on a whole pixel.
    const float size = 12.5f, gap = 5;
    const float textWidth = font.Width(look.label, size);
    const float left = float(int((w - (kGlyph + gap + textWidth)) / 2 + 0.5f));
    const float sink = pressed ? 1 : 0;
    const float baseline = float(int((h + font.CapHeight(size)) / 2 + 0.5f)) + sink;
    const float glyphTop = baseline - font.CapHeight(size) / 2 - kGlyph / 2 - 0.5f;
    const Distance glyph = Glyph(face, left, glyphTop);
    c.Fill([&](float x, float y) { return glyph(x, y - 1); }, look.shadow);
    c.Fill(glyph, look.ink);
    const float textLeft = left + kGlyph + gap;
    font.Draw(c, look.label, size, textLeft, baseline + 1, look.shadow);
    font.Draw(c, look.label, size, textLeft, baseline, look.ink);
    return c;
}

}  // namespace artwork
