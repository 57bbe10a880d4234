#include "Render.h"

#include <algorithm>
#include <cmath>

#include "Font.h"
#include "PageLayout.h"
#include "Rng.h"

namespace zamfor::sim {
namespace {

constexpr Pixel kWhite{255, 255, 255};
constexpr Pixel kBlack{0, 0, 0};
constexpr Pixel kSiteTop{34, 46, 74};
constexpr Pixel kSiteBottom{18, 26, 48};
constexpr Pixel kSidebar{52, 62, 80};
constexpr Pixel kIconBack{70, 82, 102};

// The body colours the reader's colour tests know, one per balloon colour.
constexpr Pixel kBalloonColours[kColours + 1] = {
    {}, {33, 33, 189}, {177, 53, 29}, {25, 166, 1}, {195, 176, 37}, {156, 43, 195},
};

Pixel Lighter(Pixel c, double t) { return Mix(c, kWhite, t); }
Pixel Darker(Pixel c, double f) { return Scale(c, f); }

// ---- site frame -----------------------------------------------------------

void DrawSite(Canvas& c, bool sidebar) {
    c.VerticalGradient({0, 0, kPageWidth - 1, kPageHeight - 1}, kSiteTop, kSiteBottom);
    c.FillRect({0, 0, kPageWidth - 1, 16}, {14, 20, 36});
    DrawText(c, 8, 5, "FREE GAMES  -  PUZZLE  -  ARCADE  -  CARDS", {150, 160, 185});
    if (!sidebar) return;
    c.FillRect({796, 17, kPageWidth - 1, kPageHeight - 1}, kSidebar);
    c.FillRect({796, 17, 796, kPageHeight - 1}, {74, 86, 108});
    // Home: a white house outline.
    const Rect home{807, 99, 829, 121};
    c.FillRect(home, kIconBack);
    c.FrameRect(home, {150, 164, 190});
    c.Line(809, 110, 818, 101, kWhite, 2);
    c.Line(818, 101, 827, 110, kWhite, 2);
    c.FillRect({811, 110, 812, 119}, kWhite);
    c.FillRect({825, 110, 826, 119}, kWhite);
    c.FillRect({811, 118, 826, 119}, kWhite);
    c.FrameRect({816, 113, 821, 119}, kWhite);
    // The other navigation icons are filled shapes in colour, unlike home.
    const Rect star{807, 149, 829, 171};
    c.FillRect(star, kIconBack);
    c.FillTriangle(818, 151, 810, 168, 826, 168, {240, 200, 60});
    c.FillTriangle(818, 171, 809, 156, 827, 156, {240, 200, 60});
    const Rect chat{807, 199, 829, 221};
    c.FillRect(chat, kIconBack);
    c.FillEllipse(818, 208, 8, 6, {90, 200, 120});
    c.FillTriangle(812, 212, 816, 213, 811, 219, {90, 200, 120});
    const Rect cup{807, 249, 829, 271};
    c.FillRect(cup, kIconBack);
    c.FillRect({812, 253, 824, 261}, {230, 150, 60});
    c.FillRect({816, 261, 820, 266}, {230, 150, 60});
    c.FillRect({812, 266, 824, 268}, {230, 150, 60});
}

// ---- board screen -----------------------------------------------------------

void DrawBalloon(Canvas& c, int row, int col, bool shifted, int colour) {
    const Pixel base = kBalloonColours[colour];
    const Point o = CellOrigin(row, col, shifted);
    const double cx = o.x + 20, cy = o.y + 28, rx = 15, ry = 19;
    const Rect sample = SampleSquare(row, col, shifted);
    const Point highlight = HighlightCentre(row, col, shifted);
    const double hx = highlight.x, hy = highlight.y;
    // String and knot first, so the body covers their tops.
    const Pixel stringColour{70, 70, 80};
    for (int y = int(cy + ry); y <= int(cy + ry) + 7; ++y) {
        const int wiggle = ((y - int(cy + ry)) / 2) % 2;
        c.Set(int(cx) + wiggle, y, stringColour);
    }
    c.FillTriangle(cx - 3, cy + ry + 2, cx + 3, cy + ry + 2, cx, cy + ry - 3, Darker(base, 0.6));
    for (int y = int(cy - ry); y <= int(cy + ry); ++y) {
        for (int x = int(cx - rx); x <= int(cx + rx); ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            const double rho = std::sqrt(dx * dx + dy * dy);
            if (rho > 1.0) continue;
            Pixel px;
            if (rho > 0.93) {
                px = Darker(base, 0.45);
            } else if (PointInRect(sample, {x, y})) {
                px = base;  // the reader samples here: the exact body colour
            } else {
                // Shade: darker towards the lower right rim, lighter around the highlight.
                const double rim = std::clamp((rho - 0.55) / 0.38, 0.0, 1.0);
                const double lower = std::clamp((dx + dy) * 0.5, 0.0, 1.0);
                px = Darker(base, 1.0 - 0.28 * rim * (0.4 + 0.6 * lower));
                const double d = std::hypot(x - hx, y - hy);
                const double glow = std::clamp(1.0 - d / 9.0, 0.0, 1.0);
                if (glow > 0) px = Lighter(px, 0.42 * glow);
            }
            c.Set(x, y, px);
        }
    }
    // The highlight: a small white spot centred on the layout square.
    for (int y = highlight.y - 3; y <= highlight.y + 3; ++y)
        for (int x = highlight.x - 3; x <= highlight.x + 3; ++x) {
            const double dx = (x - hx) / 3.5, dy = (y - hy) / 3.5;
            if (dx * dx + dy * dy <= 1.0) c.Set(x, y, kWhite);
        }
}

struct TriangleTheme {
    Pixel bar, back, shape, outline;
};

constexpr TriangleTheme kTriangleThemes[4] = {
    {{112, 112, 118}, {150, 150, 150}, {70, 235, 60}, {20, 45, 20}},   // green on grey
    {{214, 200, 160}, {246, 236, 200}, {70, 235, 60}, {20, 45, 20}},   // green on cream
    {{86, 50, 24}, {128, 74, 36}, {232, 42, 30}, {60, 10, 8}},         // red on brown
    {{220, 150, 80}, {252, 194, 124}, {232, 42, 30}, {60, 10, 8}},     // red on light orange
};

void DrawTriangleButton(Canvas& c, const TriangleTheme& t) {
    const int x0 = kBoardAnchor.x - 9, y0 = kBoardAnchor.y - 9;
    const Rect r{x0, y0, x0 + 18, y0 + 18};
    c.FillRect(r, t.back);
    // A bevelled square, so the button sits exactly where it is drawn.
    c.FillRect({r.left, r.top, r.right, r.top}, Lighter(t.back, 0.55));
    c.FillRect({r.left, r.top, r.left, r.bottom}, Lighter(t.back, 0.55));
    c.FillRect({r.left, r.bottom, r.right, r.bottom}, Darker(t.back, 0.45));
    c.FillRect({r.right, r.top, r.right, r.bottom}, Darker(t.back, 0.45));
    c.FillTriangle(x0 + 3, y0 + 9, x0 + 15, y0 + 2, x0 + 15, y0 + 16, t.outline);
    c.FillTriangle(x0 + 5.5, y0 + 9, x0 + 13.5, y0 + 4.5, x0 + 13.5, y0 + 13.5, t.shape);
    c.Line(x0 + 8, y0 + 7, x0 + 12, y0 + 5, Lighter(t.shape, 0.6));
}

void DrawFirstPowerup(Canvas& c, bool available) {
    const Point p = kFirstPowerupCentre;
    if (!available) {
        c.FillCircle(p.x, p.y, 13, {96, 100, 112});
        c.FillCircle(p.x, p.y, 11, {62, 68, 84});
        return;
    }
    c.FillCircle(p.x, p.y, 13.5, {90, 12, 12});
    for (int y = p.y - 12; y <= p.y + 12; ++y)
        for (int x = p.x - 12; x <= p.x + 12; ++x) {
            const double d = std::hypot(x - p.x, y - p.y);
            if (d <= 12) c.Set(x, y, Mix({236, 60, 50}, {150, 20, 20}, std::clamp((d + (y - p.y)) / 20.0, 0.0, 1.0)));
        }
    // A pin through the balloon.
    c.Line(p.x - 2, p.y + 7, p.x + 6, p.y - 5, {250, 230, 120}, 2);
    c.FillEllipse(p.x - 5, p.y - 6, 3, 2.5, kWhite);
}

void DrawSecondPowerup(Canvas& c, bool available) {
    const Point p = kSecondPowerupCentre;
    const Rect r{p.x - 13, p.y - 13, p.x + 13, p.y + 13};
    if (!available) {
        c.RoundRect(r, 4, {62, 68, 84}, {{96, 100, 112}, {96, 100, 112}});
        return;
    }
    c.RoundRect(r, 4, {92, 124, 178}, {{40, 50, 70}, {160, 180, 215}});
    // Lightning bolt.
    c.FillTriangle(p.x + 3, p.y - 10, p.x - 6, p.y + 2, p.x + 1, p.y + 1, {225, 232, 244});
    c.FillTriangle(p.x - 1, p.y - 1, p.x + 6, p.y - 2, p.x - 3, p.y + 10, {225, 232, 244});
}

void DrawBoardScreen(Canvas& c, const Game& g) {
    const Rect area = BoardArea();
    // Frame and field.
    c.RoundRect({area.left - 12, area.top - 12, area.right + 4, area.bottom + 6}, 10, {96, 150, 214},
                {{60, 36, 12}, {150, 100, 36}, {222, 172, 64}, {250, 222, 128}, {222, 172, 64}, {222, 172, 64},
                 {150, 100, 36}, {60, 36, 12}});
    c.VerticalGradient({area.left - 4, area.top - 4, area.right - 4, area.bottom - 2}, {96, 150, 214},
                       {146, 192, 234});
    // Powerup tray.
    c.RoundRect({668, 356, 708, 484}, 8, {40, 48, 72}, {{18, 22, 34}, {90, 100, 130}});
    DrawFirstPowerup(c, g.PowerupAvailable(1));
    DrawSecondPowerup(c, g.PowerupAvailable(2));
    // Score bar with the triangle.
    const TriangleTheme& t = kTriangleThemes[g.Options().triangle];
    c.RoundRect({118, 508, 704, 592}, 10, t.bar, {Darker(t.bar, 0.5), Lighter(t.bar, 0.3)});
    const Pixel ink = (t.bar.r + t.bar.g + t.bar.b) / 3 > 140 ? Pixel{50, 36, 20} : Pixel{245, 240, 225};
    DrawText(c, 140, 528, "SCORE", ink, 2, true);
    DrawText(c, 140, 556, std::to_string(g.Score()), ink, 2, true);
    DrawText(c, 300, 528, "BALLOONS", ink, 2, true);
    DrawText(c, 300, 556, std::to_string(g.CurrentBoard().CountBalloons()), ink, 2, true);
    DrawText(c, 470, 528, "GAME " + std::to_string(g.GameNumber()), ink, 1, true);
    DrawTriangleButton(c, t);
    // Balloons.
    for (int r = 0; r < kRows; ++r)
        for (int col = 0; col < kColumns; ++col)
            if (const int v = g.CurrentBoard().At(r, col); v >= 1 && v <= kColours)
                DrawBalloon(c, r, col, g.Options().shifted, v);
}

void DrawGlossyButton(Canvas& c, Rect r, Pixel light, Pixel dark, Pixel outline) {
    c.FillRect(r, outline);
    const Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const int mid = (inner.top + inner.bottom) / 2;
    c.VerticalGradient({inner.left, inner.top, inner.right, mid}, Lighter(light, 0.25), light);
    c.VerticalGradient({inner.left, mid + 1, inner.right, inner.bottom}, dark, Mix(dark, light, 0.4));
    // Rounded look: knock the corner pixels out.
    for (Point p : {Point{r.left, r.top}, Point{r.right, r.top}, Point{r.left, r.bottom}, Point{r.right, r.bottom}})
        c.Set(p.x, p.y, Mix(outline, c.Get(p.x + (p.x == r.left ? -1 : 1), p.y), 0.5));
}

void DrawEndPanel(Canvas& c, const Game& g) {
    const Rect r = kEndPanel;
    c.FillRect({r.left + 4, r.top + 4, r.right + 4, r.bottom + 4}, {40, 60, 90});  // shadow
    c.FillRect(r, kBlack);
    c.FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, {189, 183, 107});
    c.FillRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, {250, 240, 170});
    DrawTextCentred(c, (r.left + r.right) / 2, r.top + 22, "NO MORE MOVES!", {120, 40, 20}, 2, true);
    DrawTextCentred(c, (r.left + r.right) / 2, r.top + 46,
                    "BALLOONS LEFT: " + std::to_string(g.CurrentBoard().CountBalloons()), {70, 60, 30}, 1, true);
    const Rect ok{r.right - 70, r.bottom - 24, r.right - 12, r.bottom - 8};
    DrawGlossyButton(c, ok, {250, 170, 70}, {214, 110, 20}, {120, 60, 10});
    DrawTextCentred(c, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2 + 1, "OK", {60, 30, 0}, 1, true);
}

void DrawBoardButton(Canvas& c) {
    const Rect r = kBoardButton;
    c.FillRect({r.left + 3, r.top + 3, r.right + 3, r.bottom + 3}, {50, 80, 120});
    DrawGlossyButton(c, r, {60, 204, 120}, {10, 124, 64}, {6, 60, 30});
    DrawTextCentred(c, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 1, "CLEARED! CONTINUE", {255, 244, 160}, 1,
                    true);
}

// ---- panel screen -----------------------------------------------------------

void DrawBackdrop(Canvas& c) {
    c.VerticalGradient({110, 24, 720, 596}, {250, 170, 90}, {120, 60, 110});
    for (int i = 0; i < 5; ++i) c.FillEllipse(180 + 120 * i, 80 + 30 * (i % 2), 36, 48, kBalloonColours[1 + i]);
}

void DrawPanelScreen(Canvas& c, const Game& g) {
    DrawBackdrop(c);
    const Pixel maroon{128, 0, 32};
    c.RoundRect({150, 60, 700, 585}, 14, {252, 236, 200}, {maroon, maroon, maroon, kWhite, kWhite, maroon});
    DrawTextCentred(c, 425, 100, "GAME OVER", maroon, 4, true);
    DrawText(c, 200, 160, "SCORE", {90, 40, 30}, 2, true);
    DrawText(c, 460, 160, std::to_string(g.Score()), {90, 40, 30}, 2, true);
    DrawText(c, 200, 200, "BALLOONS LEFT", {90, 40, 30}, 2, true);
    DrawText(c, 460, 200, std::to_string(g.CurrentBoard().CountBalloons()), {90, 40, 30}, 2, true);
    DrawText(c, 200, 240, "GAME", {90, 40, 30}, 2, true);
    DrawText(c, 460, 240, std::to_string(g.GameNumber()), {90, 40, 30}, 2, true);
    DrawText(c, 200, 300, "WELL PLAYED! PRESS NEXT TO GO ON.", {120, 80, 60}, 1, true);
    // The NEXT button: a dark top line over pale yellow-green.
    const Rect b = kPanelButton;
    c.FillRect(b, {40, 92, 36});
    c.VerticalGradient({b.left + 1, b.top + 2, b.right - 1, b.bottom - 1}, {214, 236, 140}, {186, 220, 110});
    c.FillRect({b.left, b.bottom - 1, b.right, b.bottom}, {96, 140, 60});
    DrawTextCentred(c, (b.left + b.right) / 2, (b.top + b.bottom) / 2 + 2, "NEXT", {30, 80, 30}, 2, true);
    // The total-score box: rounded, pale yellow, white and maroon border.
    const Point a = kPanelAnchor;
    c.RoundRect({a.x - 9, a.y - 9, 640, 560}, 6, {255, 244, 186}, {maroon, maroon, kWhite, kWhite, maroon});
    DrawText(c, a.x + 14, a.y + 20, "TOTAL SCORE", {110, 30, 30}, 2, true);
    DrawText(c, a.x + 200, a.y + 20, std::to_string(g.Score()), {110, 30, 30}, 3, true);
}

// ---- play again screen -------------------------------------------------------

void DrawBolt(Canvas& c, int x, int y) {
    c.FillCircle(x, y, 5.5, {60, 60, 68});
    c.FillCircle(x, y, 4.5, {196, 198, 206});
    c.FillCircle(x - 1.5, y - 1.5, 1.5, {245, 245, 250});
    c.Line(x - 3, y + 3, x + 3, y - 3, {90, 90, 100});
}

void DrawWoodFrame(Canvas& c, Rect r, int beam) {
    const Pixel wood{156, 98, 46}, grain{112, 68, 28}, inside{62, 40, 22};
    c.FillRect(r, wood);
    for (int y = r.top; y <= r.bottom; ++y)
        for (int x = r.left; x <= r.right; ++x) {
            const bool horizontalBeam = (y - r.top < beam || r.bottom - y < beam) &&
                                        x - r.left >= y - r.top && r.right - x >= y - r.top;
            const int along = horizontalBeam ? y : x;
            if ((along + (horizontalBeam ? x / 23 : y / 19)) % 3 == 0) c.Set(x, y, grain);
        }
    c.FillRect({r.left + beam, r.top + beam, r.right - beam, r.bottom - beam}, inside);
    c.FrameRect(r, {70, 40, 16});
}

void DrawPlayAgainScreen(Canvas& c, const Game& g) {
    DrawBackdrop(c);
    // The big sign.
    DrawWoodFrame(c, {170, 150, 680, 430}, 16);
    c.FillRect({186, 166, 664, 414}, {236, 214, 168});
    DrawTextCentred(c, 425, 205, "THANKS FOR PLAYING", {96, 56, 24}, 3, true);
    DrawTextCentred(c, 425, 260, "FINAL SCORE " + std::to_string(g.Score()), {96, 56, 24}, 2, true);
    DrawTextCentred(c, 425, 300, "GAMES PLAYED " + std::to_string(g.GameNumber()), {96, 56, 24}, 2, true);
    // High-score frame, bolted at its top-left corner: the anchor.
    const Point a = kPlayAgainAnchor;
    DrawWoodFrame(c, {a.x - 9, a.y - 9, 360, 560}, 14);
    DrawBolt(c, a.x, a.y);
    DrawBolt(c, 351, 551);
    DrawText(c, a.x + 14, a.y + 20, "BEST", {240, 220, 180}, 2, true);
    DrawText(c, a.x + 14, a.y + 50, std::to_string(std::max(1200, g.Score())), {240, 220, 180}, 2, true);
    const Rect b = kPlayAgainButton;
    c.FillRect({b.left + 3, b.top + 3, b.right + 3, b.bottom + 3}, {60, 30, 50});
    DrawGlossyButton(c, b, {84, 196, 44}, {30, 130, 16}, {14, 60, 6});
    DrawTextCentred(c, (b.left + b.right) / 2, (b.top + b.bottom) / 2 + 1, "PLAY AGAIN", kWhite, 2, true);
}

// ---- interstitials -----------------------------------------------------------

void DrawAd(Canvas& c, Rect r, uint64_t seed) {
    c.RoundRect(r, 8, {236, 238, 244}, {{120, 126, 140}});
    DrawText(c, r.left + 10, r.top + 8, "ADVERTISEMENT", {120, 126, 140}, 1, true);
    static constexpr Pixel kAdColours[] = {{230, 60, 60}, {250, 160, 40}, {240, 220, 60},
                                           {150, 90, 220}, {230, 90, 180}, {40, 180, 220}};
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        const Pixel col = kAdColours[i];
        c.FillEllipse(rng.Between(r.left + 60, r.right - 60), rng.Between(r.top + 60, r.bottom - 60),
                      rng.Between(20, 50), rng.Between(20, 50), col);
    }
}

void DrawButtonWithText(Canvas& c, Rect r, Pixel face, const std::string& text, int textX, int textY, int scale) {
    c.FillRect({r.left + 3, r.top + 3, r.right + 3, r.bottom + 3}, {8, 10, 18});
    c.RoundRect(r, 6, face, {Darker(face, 0.55), Lighter(face, 0.25)});
    DrawText(c, textX, textY, text, kWhite, scale, true);
}

void DrawInterstitial(Canvas& c, const Game& g, Screen s) {
    c.VerticalGradient({0, 17, kPageWidth - 1, kPageHeight - 1}, {26, 30, 46}, {10, 12, 22});
    DrawTextCentred(c, 424, 40, "YOUR GAME WILL CONTINUE AFTER THIS MESSAGE", {170, 176, 196}, 1, true);
    if (s == Screen::Continue) {
        DrawAd(c, {200, 70, 650, 440}, g.GameNumber());
        DrawButtonWithText(c, kContinueButton, {30, 92, 200}, "CONTINUE", 370, 488, 2);
    } else {
        DrawAd(c, {200, 220, 650, 560}, g.GameNumber() + 7);
        if (s == Screen::ContinueGame) {
            const Rect b = kContinueGameButton;
            DrawButtonWithText(c, b, {22, 64, 160}, "CONTINUE GAME", 350, 165, 1);
            c.FillTriangle(b.left + 18, b.top + 12, b.left + 18, b.bottom - 12, b.left + 36, (b.top + b.bottom) / 2.0,
                           kWhite);
        } else {
            DrawButtonWithText(c, kBackToGameButton, {56, 132, 226}, "BACK TO GAME", 357, 165, 1);
        }
    }
}

void DrawHomeOnly(Canvas& c) {
    DrawTextCentred(c, 424, 280, "LOADING...", {170, 180, 205}, 3, true);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        c.FillCircle(424 + 22 * std::cos(a), 340 + 22 * std::sin(a), 4, Mix({60, 70, 100}, {170, 180, 205}, i / 7.0));
    }
}

}  // namespace

Canvas RenderPage(const Game& g) {
    Canvas c(kPageWidth, kPageHeight);
    const Screen s = g.CurrentScreen();
    DrawSite(c, !IsInterstitial(s));
    switch (s) {
        case Screen::Board: DrawBoardScreen(c, g); break;
        case Screen::BoardEnd:
            DrawBoardScreen(c, g);
            DrawEndPanel(c, g);
            break;
        case Screen::BoardCleared:
            DrawBoardScreen(c, g);
            DrawBoardButton(c);
            break;
        case Screen::Panel: DrawPanelScreen(c, g); break;
        case Screen::PlayAgain: DrawPlayAgainScreen(c, g); break;
        case Screen::Continue:
        case Screen::ContinueGame:
        case Screen::BackToGame: DrawInterstitial(c, g, s); break;
        case Screen::HomeOnly: DrawHomeOnly(c); break;
    }
    return c;
}

void AddNoise(Canvas& canvas, int amplitude, uint64_t seed) {
    if (amplitude <= 0) return;
    Rng rng(seed);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const uint64_t bits = rng.Next();
            Pixel p = canvas.Get(x, y);
            auto jitter = [&](uint8_t v, int shift) {
                const int d = int((bits >> shift) % uint64_t(2 * amplitude + 1)) - amplitude;
                return uint8_t(std::clamp(int(v) + d, 0, 255));
            };
            canvas.Set(x, y, {jitter(p.r, 0), jitter(p.g, 16), jitter(p.b, 32)});
        }
}

Canvas RenderViewport(const Game& g, int width, int height, uint64_t frame) {
    const Canvas page = RenderPage(g);
    Canvas view(std::max(width, 0), std::max(height, 0), kSiteBottom);
    const int zoom = g.Zoom();
    for (int y = 0; y < view.Height(); ++y)
        for (int x = 0; x < view.Width(); ++x) {
            const int px = zoom == 100 ? x : x * 100 / zoom, py = zoom == 100 ? y : y * 100 / zoom;
            if (page.Inside(px, py)) view.Set(x, y, page.Get(px, py));
        }
    AddNoise(view, g.Options().noise, g.Options().seed * 31 + frame + 1);
    return view;
}

const char* BrowserName(Browser b) {
    switch (b) {
        case Browser::Chrome: return "chrome";
        case Browser::Firefox: return "firefox";
        case Browser::InternetExplorer: return "ie";
    }
    return "?";
}

const char* BrowserClassName(Browser b) {
    switch (b) {
        case Browser::Chrome: return "Chrome_WidgetWin_1";
        case Browser::Firefox: return "MozillaWindowClass";
        case Browser::InternetExplorer: return "IEFrame";
    }
    return "?";
}

bool BrowserFromName(const std::string& name, Browser& out) {
    for (Browser b : {Browser::Chrome, Browser::Firefox, Browser::InternetExplorer}) {
        if (name == BrowserName(b)) {
            out = b;
            return true;
        }
    }
    return false;
}

void DrawBrowserToolbar(Canvas& c, Browser browser, int width) {
    Pixel strip{222, 225, 230}, tab{246, 247, 249}, accent{66, 133, 244};
    if (browser == Browser::Firefox) strip = {232, 232, 238}, accent = {255, 120, 30};
    if (browser == Browser::InternetExplorer) strip = {206, 222, 242}, tab = {236, 244, 252}, accent = {30, 110, 200};
    c.FillRect({0, 0, width - 1, kToolbarHeight - 1}, strip);
    c.RoundRect({8, 6, 230, 33}, 6, tab, {{190, 194, 200}});
    c.FillCircle(24, 20, 6, accent);
    DrawText(c, 38, 17, "BALLOON GAME", {60, 64, 70}, 1, true);
    c.FillRect({0, 34, width - 1, kToolbarHeight - 1}, tab);
    c.RoundRect({100, 41, std::max(120, width - 60), 64}, 10, {255, 255, 255}, {{200, 204, 210}});
    DrawText(c, 118, 49, "HTTP://GAMES.EXAMPLE/PUZZLE/BALLOONS", {80, 84, 90}, 1, false);
    c.FillTriangle(14, 52, 26, 45, 26, 59, {110, 114, 120});
    c.FillRect({0, kToolbarHeight - 1, width - 1, kToolbarHeight - 1}, {180, 184, 190});
}

Canvas RenderBrowserWindow(const Game& g, Browser browser, int pageWidth, int pageHeight, uint64_t frame) {
    Canvas window(pageWidth, pageHeight + kToolbarHeight);
    DrawBrowserToolbar(window, browser, pageWidth);
    window.Blit(RenderViewport(g, pageWidth, pageHeight, frame), 0, kToolbarHeight);
    return window;
}

}  // namespace zamfor::sim
