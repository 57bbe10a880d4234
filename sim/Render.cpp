#include "Render.h"

#include <algorithm>
#include <cmath>

#include "ArtStyle2.h"
#include "Balloons.h"
#include "BrowserChrome.h"
#include "Font.h"
#include "PageParts.h"
#include "Rng.h"

namespace zamfor::sim {
namespace {

constexpr Pixel kSiteTop{34, 46, 74};
constexpr Pixel kSiteBottom{18, 26, 48};
constexpr Pixel kSidebar{52, 62, 80};
constexpr Pixel kIconBack{70, 82, 102};
constexpr Pixel kWarmLight{255, 200, 90};

// ---- the site ------------------------------------------------------------------

void DrawSite(Painter& p, const Scene& s, bool sidebar) {
    const PageSize page = s.layout;
    p.VerticalGradient({0, 0, double(page.width), double(page.height)}, kSiteTop, kSiteBottom);
    p.FillRect({0, 0, page.width - 1, kHeaderHeight - 1}, {14, 20, 36});
    DrawText(p, 8, 5, "FREE GAMES  -  PUZZLE  -  ARCADE  -  CARDS", {150, 160, 185});
    if (!sidebar) return;
    const int left = page.width - kSidebarWidth;
    p.FillRect({left, kHeaderHeight, page.width - 1, page.height - 1}, kSidebar);
    p.FillRect({left, kHeaderHeight, left, page.height - 1}, {74, 86, 108});

    // Home: a white house outline.
    const Rect home = HomeIcon(page);
    Painter icon = Sprite(p, s, 0.15, 0.1);
    icon.FillRect(home, kIconBack);
    icon.FrameRect(home, {150, 164, 190});
    const double hx = home.left, hy = home.top;
    icon.Line(hx + 3, hy + 12, hx + 11.5, hy + 3.5, 2, kWhite);
    icon.Line(hx + 11.5, hy + 3.5, hx + 20, hy + 12, 2, kWhite);
    icon.FillBox({hx + 4, hy + 11, hx + 6, hy + 21}, kWhite);
    icon.FillBox({hx + 17, hy + 11, hx + 19, hy + 21}, kWhite);
    icon.FillBox({hx + 4, hy + 19, hx + 19, hy + 21}, kWhite);
    icon.FillBox({hx + 9, hy + 14, hx + 14, hy + 15}, kWhite);
    icon.FillBox({hx + 9, hy + 14, hx + 10, hy + 20}, kWhite);
    icon.FillBox({hx + 13, hy + 14, hx + 14, hy + 20}, kWhite);
    Glint(icon, s, hx + 6.5, hy + 5.5, 2.2);

    // The other navigation icons are filled shapes in colour, unlike home.
    const Rect star = NavIcon(page, 1);
    const double sx = star.left + 11.5, sy = star.top + 11.5;
    p.FillRect(star, kIconBack);
    p.FillTriangle(sx, sy - 9.5, sx - 8, sy + 7, sx + 8, sy + 7, {240, 200, 60});
    p.FillTriangle(sx, sy + 10, sx - 9, sy - 5, sx + 9, sy - 5, {240, 200, 60});
    const Rect chat = NavIcon(page, 2);
    const double cx = chat.left + 11.5, cy = chat.top + 11.5;
    p.FillRect(chat, kIconBack);
    p.FillEllipse(cx, cy - 2, 8, 6, {90, 200, 120});
    p.FillTriangle(cx - 6, cy + 2, cx - 2, cy + 3, cx - 7, cy + 9, {90, 200, 120});
    const Rect cup = NavIcon(page, 3);
    p.FillRect(cup, kIconBack);
    p.FillRect(Moved(Rect{5, 4, 17, 12}, cup.left, cup.top), {230, 150, 60});
    p.FillRect(Moved(Rect{9, 12, 13, 17}, cup.left, cup.top), {230, 150, 60});
    p.FillRect(Moved(Rect{5, 17, 17, 19}, cup.left, cup.top), {230, 150, 60});
}

// ---- board screen ---------------------------------------------------------------

struct TriangleTheme {
    Pixel bar, back, shape, outline;
};

constexpr TriangleTheme kTriangleThemes[4] = {
    {{112, 112, 118}, {150, 150, 150}, {70, 235, 60}, {20, 45, 20}},  // green on grey
    {{214, 200, 160}, {246, 236, 200}, {70, 235, 60}, {20, 45, 20}},  // green on cream
    {{86, 50, 24}, {128, 74, 36}, {232, 42, 30}, {60, 10, 8}},        // red on brown
    {{220, 150, 80}, {252, 194, 124}, {232, 42, 30}, {60, 10, 8}},    // red on light orange
};

void DrawTriangleButton(Painter& base, const Scene& s, const TriangleTheme& t) {
    Painter p = Sprite(base, s, 0.2, 0.15);
    const Rect r = kTriangleButton;
    const double x0 = r.left, y0 = r.top;
    p.FillRect(r, t.back);
    // A bevelled square, so the button sits exactly where it is drawn.
    p.FillRect({r.left, r.top, r.right, r.top}, Lighter(t.back, 0.55));
    p.FillRect({r.left, r.top, r.left, r.bottom}, Lighter(t.back, 0.55));
    p.FillRect({r.left, r.bottom, r.right, r.bottom}, Darker(t.back, 0.45));
    p.FillRect({r.right, r.top, r.right, r.bottom}, Darker(t.back, 0.45));
    p.FillTriangle(x0 + 3, y0 + 9.5, x0 + 16, y0 + 2, x0 + 16, y0 + 17, t.outline);
    p.FillTriangle(x0 + 6, y0 + 9.5, x0 + 14, y0 + 5, x0 + 14, y0 + 14, t.shape);
    p.Line(x0 + 8.5, y0 + 7.5, x0 + 12.5, y0 + 5.5, 1, Lighter(t.shape, 0.6));
    Glint(p, s, x0 + 11.5, y0 + 9.5, 1.8);
}

void DrawFirstPowerup(Painter& base, const Scene& s, bool available) {
    const double x = kFirstPowerupCentre.x + 0.5, y = kFirstPowerupCentre.y + 0.5;
    if (!available) {
        base.FillCircle(x, y, 13, {96, 100, 112});
        base.FillCircle(x, y, 11, {62, 68, 84});
        return;
    }
    Painter p = Sprite(base, s, 0.1, 0.15);
    p.FillCircle(x, y, 13.5, {90, 12, 12});
    p.FillEllipse(x, y, 12, 12, [=](double px, double py) {
        const double d = std::hypot(px - x, py - y);
        return Mix({236, 60, 50}, {150, 20, 20}, std::clamp((d + (py - y)) / 20.0, 0.0, 1.0));
    });
    // A pin through the balloon.
    p.Line(x - 2, y + 7, x + 6, y - 5, 2, {250, 230, 120});
    p.FillEllipse(x - 5, y - 6, 3, 2.5, kWhite);
    Glint(p, s, x - 2, y - 1.5, 1.6);
}

void DrawSecondPowerup(Painter& base, const Scene& s, bool available) {
    const double x = kSecondPowerupCentre.x + 0.5, y = kSecondPowerupCentre.y + 0.5;
    const Box r{x - 13.5, y - 13.5, x + 13.5, y + 13.5};
    if (!available) {
        base.RoundRect(r, 4, {62, 68, 84}, {{96, 100, 112}, {96, 100, 112}});
        return;
    }
    Painter p = Sprite(base, s, 0.15, 0.1);
    p.RoundRect(r, 4, {92, 124, 178}, {{40, 50, 70}, {160, 180, 215}});
    // Lightning bolt.
    p.FillTriangle(x + 3, y - 10, x - 6, y + 2, x + 1, y + 1, {225, 232, 244});
    p.FillTriangle(x - 1, y - 1, x + 6, y - 2, x - 3, y + 10, {225, 232, 244});
    Glint(p, s, x - 6.5, y - 6.5, 1.6);
}

void DrawPowerupTray(Painter& p, const Scene& s) {
    p.RoundRect(PixelsOf(kPowerupTray), 8, {40, 48, 72}, {{18, 22, 34}, {90, 100, 130}});
    for (const Point& light : kChargeLights) p.FillRect(Around(light, 0), {30, 170, 10});
    DrawFirstPowerup(p, s, s.game.PowerupAvailable(1));
    DrawSecondPowerup(p, s, s.game.PowerupAvailable(2));
}

void DrawBoardScreen(Painter& p, const Scene& s) {
    const Game& g = s.game;
    // Frame and field.
    p.RoundRect(PixelsOf(kBoardFrame), 10, {96, 150, 214},
                {{60, 36, 12}, {150, 100, 36}, {222, 172, 64}, {250, 222, 128}, {222, 172, 64}, {222, 172, 64},
                 {150, 100, 36}, {60, 36, 12}});
    p.VerticalGradient(PixelsOf(Rect{kBoardField.left - 4, kBoardField.top - 4, kBoardField.right - 4,
                                     kBoardField.bottom - 2}),
                       {96, 150, 214}, {146, 192, 234});
    // Score bar with the triangle.
    const TriangleTheme& t = kTriangleThemes[g.Options().triangle];
    p.RoundRect(PixelsOf(kScoreBar), 10, t.bar, {Darker(t.bar, 0.5), Lighter(t.bar, 0.3)});
    const Pixel ink = (t.bar.r + t.bar.g + t.bar.b) / 3 > 140 ? Pixel{50, 36, 20} : Pixel{245, 240, 225};
    DrawText(p, 140, 528, "SCORE", ink, 2, true);
    DrawText(p, 140, 556, std::to_string(g.Score()), ink, 2, true);
    DrawText(p, 300, 528, "BALLOONS", ink, 2, true);
    DrawText(p, 300, 556, std::to_string(g.CurrentBoard().CountBalloons()), ink, 2, true);
    DrawText(p, 470, 528, "GAME " + std::to_string(g.GameNumber()), ink, 1, true);
    DrawTriangleButton(p, s, t);
    DrawBalloons(p, g);
    DrawBursts(p, g);
    // The tray stands in front of the board's right edge.
    DrawPowerupTray(p, s);
    DrawGain(p, g);
}

void DrawGlossyButton(Painter& p, Rect r, Pixel light, Pixel dark, Pixel outline) {
    p.FillRoundBox(PixelsOf(r), 1.5, outline);
    const Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    const int mid = (inner.top + inner.bottom) / 2;
    p.VerticalGradient(PixelsOf(Rect{inner.left, inner.top, inner.right, mid}), Lighter(light, 0.25), light);
    p.VerticalGradient(PixelsOf(Rect{inner.left, mid + 1, inner.right, inner.bottom}), dark, Mix(dark, light, 0.4));
}

void DrawEndPanel(Painter& base, const Scene& s) {
    const Game& g = s.game;
    const Rect r = kEndPanel;
    base.FillRect(Moved(r, 4, 4), {40, 60, 90});  // shadow
    Painter p = Sprite(base, s, 0.1, 0.2);
    p.FillRect(r, kBlack);
    p.FillRect({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, {189, 183, 107});
    p.FillRect({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, {250, 240, 170});
    DrawTextCentred(p, (r.left + r.right) / 2, r.top + 22, "NO MORE MOVES!", {120, 40, 20}, 2, true);
    DrawTextCentred(p, (r.left + r.right) / 2, r.top + 46,
                    "BALLOONS LEFT: " + std::to_string(g.CurrentBoard().CountBalloons()), {70, 60, 30}, 1, true);
    const Rect ok{r.right - 70, r.bottom - 24, r.right - 12, r.bottom - 8};
    DrawGlossyButton(p, ok, {250, 170, 70}, {214, 110, 20}, {120, 60, 10});
    DrawTextCentred(p, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2 + 1, "OK", {60, 30, 0}, 1, true);
    HoverLight(p, s, ok, kEndPanelHit);
    Pressed(p, s, ok, "end-panel");
    // Over the board only balloons carry white spots: these glints are warm.
    Glint(p, s, r.left + 40.5, r.top + 2.5, 2.5, kWarmLight);
    Glint(p, s, r.left + 80.5, r.top + 4.5, 2, kWarmLight);
}

void DrawBoardButton(Painter& base, const Scene& s) {
    const Rect r = kBoardButton;
    base.FillRect(Moved(r, 3, 3), {50, 80, 120});
    Painter p = Sprite(base, s, 0.15, 0.2);
    DrawGlossyButton(p, r, {60, 204, 120}, {10, 124, 64}, {6, 60, 30});
    DrawTextCentred(p, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 1, "CLEARED! CONTINUE", {255, 244, 160}, 1,
                    true);
    // The live button has a gloss line under its top edge.
    if (!s.style.reference) p.FillRect({r.left + 2, r.top + 2, r.right - 2, r.top + 2}, kWhite);
    HoverLight(p, s, r, kBoardButtonHit);
    Pressed(p, s, r, "board-button");
    Glint(p, s, 155.5, 368.5, 2, kWarmLight);
}

// ---- panel screen ------------------------------------------------------------------

void DrawBackdrop(Painter& p) {
    p.VerticalGradient({110, 24, 721, 597}, {250, 170, 90}, {120, 60, 110});
    const Pixel colours[5] = {{33, 33, 189}, {177, 53, 29}, {25, 166, 1}, {195, 176, 37}, {156, 43, 195}};
    for (int i = 0; i < 5; ++i) p.FillEllipse(180.5 + 120 * i, 80.5 + 30 * (i % 2), 36.5, 48.5, colours[i]);
}

void DrawPanelScreen(Painter& p, const Scene& s) {
    const Game& g = s.game;
    DrawBackdrop(p);
    const Pixel maroon{128, 0, 32};
    p.RoundRect(PixelsOf(Rect{150, 60, 700, 585}), 14, {252, 236, 200}, {maroon, maroon, maroon, kWhite, kWhite, maroon});
    DrawTextCentred(p, 425, 100, "GAME OVER", maroon, 4, true);
    DrawText(p, 200, 160, "SCORE", {90, 40, 30}, 2, true);
    DrawText(p, 460, 160, std::to_string(g.Score()), {90, 40, 30}, 2, true);
    DrawText(p, 200, 200, "BALLOONS LEFT", {90, 40, 30}, 2, true);
    DrawText(p, 460, 200, std::to_string(g.CurrentBoard().CountBalloons()), {90, 40, 30}, 2, true);
    DrawText(p, 200, 240, "GAME", {90, 40, 30}, 2, true);
    DrawText(p, 460, 240, std::to_string(g.GameNumber()), {90, 40, 30}, 2, true);
    DrawText(p, 200, 300, "WELL PLAYED! PRESS NEXT TO GO ON.", {120, 80, 60}, 1, true);
    // The NEXT button: a dark top line over pale yellow-green.
    {
        Painter b = Sprite(p, s, 0.1, 0.12);
        const Rect r = kPanelButton;
        b.FillRect(r, {40, 92, 36});
        b.VerticalGradient(PixelsOf(Rect{r.left + 1, r.top + 2, r.right - 1, r.bottom - 1}), {214, 236, 140},
                           {186, 220, 110});
        b.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, {96, 140, 60});
        DrawTextCentred(b, (r.left + r.right) / 2, (r.top + r.bottom) / 2 + 2, "NEXT", {30, 80, 30}, 2, true);
        HoverLight(b, s, r, kPanelButtonHit);
        Pressed(b, s, r, "panel");
        Glint(b, s, 420.5, 417.5, 2.5);
    }
    // The total-score box: rounded, pale yellow, white and maroon border.
    const Point a = kPanelCorner;
    Painter box = Sprite(p, s, 0.15, 0.1);
    box.RoundRect(PixelsOf(Rect{a.x - 9, a.y - 9, 640, 560}), 6, {255, 244, 186}, {maroon, maroon, kWhite, kWhite, maroon});
    DrawText(box, a.x + 14, a.y + 20, "TOTAL SCORE", {110, 30, 30}, 2, true);
    DrawText(box, a.x + 200, a.y + 20, std::to_string(g.Score()), {110, 30, 30}, 3, true);
}

// ---- play again screen ------------------------------------------------------------

void DrawBolt(Painter& p, double x, double y) {
    p.FillCircle(x, y, 5.5, {60, 60, 68});
    p.FillCircle(x, y, 4.5, {196, 198, 206});
    p.FillCircle(x - 1.5, y - 1.5, 1.5, {245, 245, 250});
    p.Line(x - 3, y + 3, x + 3, y - 3, 1, {90, 90, 100});
}

void DrawWoodFrame(Painter& p, Rect r, int beam) {
    const Pixel wood{156, 98, 46}, grain{112, 68, 28}, inside{62, 40, 22};
    p.FillBox(PixelsOf(r), [&](double fx, double fy) {
        const int x = int(std::floor(fx)), y = int(std::floor(fy));
        const bool horizontalBeam =
            (y - r.top < beam || r.bottom - y < beam) && x - r.left >= y - r.top && r.right - x >= y - r.top;
        const int along = horizontalBeam ? y : x;
        return (along + (horizontalBeam ? x / 23 : y / 19)) % 3 == 0 ? grain : wood;
    });
    p.FillRect({r.left + beam, r.top + beam, r.right - beam, r.bottom - beam}, inside);
    p.FrameRect(r, {70, 40, 16});
}

void DrawPlayAgainScreen(Painter& p, const Scene& s) {
    const Game& g = s.game;
    DrawBackdrop(p);
    // The big sign.
    DrawWoodFrame(p, {170, 150, 680, 430}, 16);
    p.FillRect({186, 166, 664, 414}, {236, 214, 168});
    const Pixel ink{100, 34, 20};
    DrawTextCentred(p, 425, 205, "THANKS FOR PLAYING", ink, 3, true);
    DrawTextCentred(p, 425, 260, "FINAL SCORE " + std::to_string(g.Score()), ink, 2, true);
    DrawTextCentred(p, 425, 300, "GAMES PLAYED " + std::to_string(g.GameNumber()), ink, 2, true);
    // High-score frame, bolted at its top-left corner: the anchor.
    const Point a = kFrameBolt;
    {
        Painter f = Sprite(p, s, 0.1, 0.1);
        DrawWoodFrame(f, {a.x - 9, a.y - 9, 360, 560}, 14);
        DrawBolt(f, a.x + 0.5, a.y + 0.5);
        Glint(f, s, a.x + 6.5, a.y - 5.5, 1.8);
        DrawBolt(f, 351.5, 551.5);
        DrawText(f, a.x + 14, a.y + 20, "BEST", {240, 220, 180}, 2, true);
        DrawText(f, a.x + 14, a.y + 50, std::to_string(std::max(1200, g.Score())), {240, 220, 180}, 2, true);
    }
    const Rect b = kPlayAgainButton;
    p.FillRect(Moved(b, 3, 3), {60, 30, 50});
    Painter button = Sprite(p, s, 0.2, 0.15);
    DrawGlossyButton(button, b, {84, 196, 44}, {30, 130, 16}, {14, 60, 6});
    DrawTextCentred(button, (b.left + b.right) / 2, (b.top + b.bottom) / 2 + 1, "PLAY AGAIN", kWhite, 2, true);
    Sheen(button, s, b, 430, 4, 0.25);
    HoverLight(button, s, b, kPlayAgainButtonHit);
    Pressed(button, s, b, "play-again");
}

// ---- interstitials -----------------------------------------------------------------

void DrawButtonWithText(Painter& base, const Scene& s, Rect r, const char* name, Pixel face,
                        const std::string& text, int textX, int textY, int scale) {
    base.FillRect(Moved(r, 3, 3), {8, 10, 18});
    Painter p = Sprite(base, s, 0.1, 0.12);
    p.RoundRect(PixelsOf(r), 6, face, {Darker(face, 0.55), Lighter(face, 0.25)});
    DrawText(p, textX, textY, text, kWhite, scale, true);
    Sheen(p, s, r, r.left + 0.6 * (r.right - r.left), 2.5, 0.45);
    HoverLight(p, s, r, r);
    Pressed(p, s, r, name);
}

void DrawInterstitial(Painter& page, Painter& p, const Scene& s, Screen screen) {
    const Game& g = s.game;
    page.VerticalGradient({0, double(kHeaderHeight), double(s.layout.width), double(s.layout.height)}, {26, 30, 46},
                          {10, 12, 22});
    DrawTextCentred(p, 424, 40, "YOUR GAME WILL CONTINUE AFTER THIS MESSAGE", {170, 176, 196}, 1, true);
    if (screen == Screen::Continue) {
        DrawAd(p, {200, 70, 650, 440}, g.GameNumber());
        DrawButtonWithText(p, s, kContinueButton, "continue", {30, 92, 200}, "CONTINUE", 370, 488, 2);
    } else {
        DrawAd(p, {200, 220, 650, 560}, g.GameNumber() + 7);
        if (screen == Screen::ContinueGame) {
            const Rect b = kContinueGameButton;
            DrawButtonWithText(p, s, b, "continue-game", {22, 64, 160}, "CONTINUE GAME", 350, 165, 1);
            p.FillTriangle(b.left + 18, b.top + 12, b.left + 18, b.bottom - 12, b.left + 36, (b.top + b.bottom) / 2.0,
                           kWhite);
        } else {
            DrawButtonWithText(p, s, kBackToGameButton, "back-to-game", {56, 132, 226}, "BACK TO GAME", 357, 165, 1);
        }
    }
}

void DrawHomeOnly(Painter& p) {
    DrawTextCentred(p, 424, 280, "LOADING...", {170, 180, 205}, 3, true);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        p.FillCircle(424.5 + 22 * std::cos(a), 340.5 + 22 * std::sin(a), 4,
                     Mix({60, 70, 100}, {170, 180, 205}, i / 7.0));
    }
}

void DrawClassicPage(Painter& page, const Scene& scene) {
    static constexpr ArtPainters kPainters{DrawSite,        DrawBoardScreen,     DrawEndPanel,     DrawBoardButton,
                                           DrawPanelScreen, DrawPlayAgainScreen, DrawInterstitial, DrawHomeOnly};
    DrawPageWith(kPainters, page, scene);
}

}  // namespace

Canvas RenderPage(const Game& g, PageSize layout, RenderStyle style, Canvas recycled) {
    Canvas c = std::move(recycled);
    c.Reset(int(std::lround(layout.width * style.scale)), int(std::lround(layout.height * style.scale)));
    Painter page(c, style.scale);
    const Scene scene{g, style, layout};
    if (g.Options().art == 2) {
        art2::DrawPage(page, scene);
    } else {
        DrawClassicPage(page, scene);
    }
    return c;
}

PageInputs InputsOf(const Game& g, int width, int height) {
    const char* pressed = g.PressedButton();
    return {g.Options(),
            g.Zoom(),
            width,
            height,
            g.CurrentScreen(),
            g.GameNumber(),
            g.Score(),
            g.CurrentBoard().CountBalloons(),
            g.PowerupAvailable(1),
            g.PowerupAvailable(2),
            g.Hover(),
            pressed ? pressed : "",
            g.Sprites(),
            g.Bursts(),
            g.Gain()};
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

Canvas RenderViewport(const Game& g, int width, int height, uint64_t frame, Canvas recycled) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const double s = g.PixelScale();
    const bool stretched = s != 1 && g.Options().stretched;
    const PageSize layout = LayoutFor(int(std::ceil(width / s)), int(std::ceil(height / s)));
    // The layout is at least the area's size over s: drawn at s, it covers the area.
    Canvas page = RenderPage(g, layout, {stretched ? 1.0 : s}, std::move(recycled));
    Canvas view;
    if (stretched) {
        view = ResizeBilinear(page, width, height, s);
    } else if (page.Width() >= width && page.Height() >= height) {
        page.KeepTopLeft(width, height);
        view = std::move(page);
    } else {
        view = page.Crop({0, 0, width - 1, height - 1});
    }
    AddNoise(view, g.Options().noise, g.Options().seed * 31 + frame + 1);
    ApplyScreenPipeline(view, g.Options());
    return view;
}

void ApplyScreenPipeline(Canvas& canvas, const SimOptions& o) {
    if (o.brightness == 0 && o.gamma == 1.0 && !o.rgb565) return;
    uint8_t lut[3][256];
    for (int v = 0; v < 256; ++v) {
        double x = std::clamp(v + o.brightness, 0, 255) / 255.0;
        if (o.gamma > 0 && o.gamma != 1.0) x = std::pow(x, 1.0 / o.gamma);
        const int out = int(std::lround(x * 255));
        for (int c = 0; c < 3; ++c) {
            int q = out;
            if (o.rgb565) {
                // Red and blue keep 5 bits, green 6; the display widens them
                // again by repeating the top bits.
                const int bits = c == 1 ? 6 : 5;
                const int kept = out >> (8 - bits);
                q = (kept << (8 - bits)) | (kept >> (2 * bits - 8));
            }
            lut[c][v] = uint8_t(q);
        }
    }
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Pixel p = canvas.Get(x, y);
            canvas.Set(x, y, {lut[0][p.r], lut[1][p.g], lut[2][p.b]});
        }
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

int ToolbarHeight(Browser b, int deviceScale) {
    const int base = b == Browser::Firefox ? 80 : b == Browser::InternetExplorer ? 60 : kToolbarHeight;
    return (base * deviceScale + 50) / 100;
}

int InfobarHeight(int deviceScale) { return (36 * deviceScale + 50) / 100; }

void DrawBrowserToolbar(Canvas& canvas, Browser browser, int width, int deviceScale) {
    const double scale = deviceScale / 100.0;
    Painter c(canvas, scale);
    const double w = width / scale;
    const int h = ToolbarHeight(browser);
    Pixel strip{222, 225, 230}, tab{246, 247, 249}, accent{66, 133, 244};
    if (browser == Browser::Firefox) strip = {232, 232, 238}, tab = {249, 249, 251}, accent = {255, 120, 30};
    if (browser == Browser::InternetExplorer) strip = {206, 222, 242}, tab = {236, 244, 252}, accent = {30, 110, 200};
    c.FillBox({0, 0, w, double(h)}, strip);
    // Chrome and Firefox: a tab strip over the address bar; IE: one row.
    const double bar = browser == Browser::InternetExplorer ? 0 : browser == Browser::Firefox ? 36 : 34;
    if (bar > 0) {
        c.RoundRect(PixelsOf(Rect{8, 6, 230, int(bar) - 1}), 6, tab, {{190, 194, 200}});
        c.FillCircle(24.5, bar / 2 + 3.5, 6, accent);
        DrawText(c, 38, bar / 2, "BALLOON GAME", {60, 64, 70}, 1, true);
        c.FillBox({0, bar, w, double(h)}, tab);
    }
    const double top = bar + 7, bottom = h - 8;
    c.FillTriangle(14, (top + bottom) / 2, 26, top + 4, 26, bottom - 4, {110, 114, 120});
    const double left = browser == Browser::InternetExplorer ? 60 : 100;
    c.RoundRect({left, top, std::max(left + 20, w - 60), bottom}, browser == Browser::Firefox ? 4 : 10,
                {255, 255, 255}, {{200, 204, 210}});
    DrawText(c, left + 18, (top + bottom) / 2 - 3, "HTTP://GAMES.EXAMPLE/PUZZLE/BALLOONS", {80, 84, 90}, 1, false);
    if (browser == Browser::InternetExplorer) {
        c.RoundRect({w - 52, top, w - 8, bottom}, 3, tab, {{160, 180, 210}});
        c.FillCircle(w - 30, (top + bottom) / 2, 6, accent);
    }
    c.FillBox({0, h - 1.0, w, double(h)}, {180, 184, 190});
}

void DrawInfobar(Canvas& canvas, int width, int deviceScale) {
    const double scale = deviceScale / 100.0;
    Painter c(canvas, scale);
    const double w = width / scale;
    c.FillBox({0, 0, w, 36}, {255, 242, 168});
    c.FillBox({0, 35, w, 36}, {200, 180, 90});
    c.FillCircle(18.5, 18.5, 7, {230, 160, 20});
    DrawText(c, 16.5, 15, "!", {255, 255, 255}, 1, true);
    DrawText(c, 34, 15, "THIS SITE WANTS TO SHOW NOTIFICATIONS", {60, 50, 20}, 1, false);
    c.RoundRect({w - 150, 7, w - 90, 29}, 4, {250, 250, 250}, {{170, 160, 120}});
    DrawText(c, w - 137, 15, "ALLOW", {40, 40, 40}, 1, true);
    c.RoundRect({w - 82, 7, w - 32, 29}, 4, {250, 250, 250}, {{170, 160, 120}});
    DrawText(c, w - 72, 15, "BLOCK", {40, 40, 40}, 1, true);
    c.Line(w - 20, 13, w - 12, 23, 1.5, {90, 80, 50});
    c.Line(w - 20, 23, w - 12, 13, 1.5, {90, 80, 50});
}

Canvas RenderBrowserWindow(const Game& g, Browser browser, int pageWidth, int pageHeight, uint64_t frame,
                           bool infobar, int frameWidth) {
    BrowserChrome chrome(browser, g.Options());
    chrome.ShowInfobar(infobar);
    const int f = frameWidth;
    Canvas window(pageWidth + 2 * f, chrome.PageTop() + pageHeight + 2 * f, Pixel{192, 196, 200});
    window.Blit(chrome.Render(pageWidth), f, f);
    window.Blit(RenderViewport(g, pageWidth, pageHeight, frame), f, f + chrome.PageTop());
    return window;
}

}  // namespace zamfor::sim
