// The second art style's pages after a game and between games.
#include <algorithm>
#include <cmath>

#include "ArtStyle2.h"
#include "Font.h"

namespace zamfor::sim::art2 {
namespace {

constexpr Pixel kCard{46, 30, 56};
constexpr Pixel kSteelLight{156, 172, 190};
constexpr Pixel kSteelDark{92, 108, 128};

// Deep teal with a band of small diamonds in the balloons' colours.
void DrawBackdrop(Painter& p) {
    // The backdrop covers x 110..721, y 24..597.
    p.VerticalGradient({110, 24, 721, 597}, {24, 70, 76}, {16, 30, 44});
    // These are the balloons' main colours, the 0.70 stops in ShadeSets.
    const Pixel colours[5] = {{33, 33, 189}, {177, 53, 29}, {25, 166, 1}, {195, 176, 37}, {156, 43, 195}};
    for (int i = 0; i < 20; ++i) {
        // Twenty diamonds 30 apart from 130.5 to 700.5, every other one 6 lower, the colours
        // cycling through all five.
        const double x = 130.5 + 30 * i, y = 40.5 + 6 * (i % 2);
        p.FillPolygon({x, y - 7, x + 5, y, x, y + 7, x - 5, y}, colours[i % 5]);
    }
}

void DrawSteelFrame(Painter& p, Rect r, int beam) {
    // A dark rounded outline, then the brushed face inset by one at the left and top.
    p.FillRoundBox(PixelsOf(r), 4, {40, 48, 60});
    p.FillRoundBox({r.left + 1.0, r.top + 1.0, double(r.right), double(r.bottom)}, 3, [&](double x, double y) {
        // Brushed: fine diagonal streaks.
        const double streak = 0.5 + 0.5 * std::sin((x + 2 * y) * 0.9);
        return Mix(kSteelDark, kSteelLight, 0.35 + 0.4 * streak);
    });
    // The inner panel sits beam pixels in, ringed by a one-pixel dark line.
    const Rect inside{r.left + beam, r.top + beam, r.right - beam, r.bottom - beam};
    p.FillRect(Rect{inside.left - 1, inside.top - 1, inside.right + 1, inside.bottom + 1}, {40, 48, 60});
    p.FillRect(inside, {24, 32, 46});
}

void DrawRivet(Painter& p, double x, double y) {
    // A dark diamond of half-width 6, a brass one of 4.5, and a highlight dot up and to the left.
    p.FillPolygon({x, y - 6, x + 6, y, x, y + 6, x - 6, y}, {60, 40, 14});
    p.FillPolygon({x, y - 4.5, x + 4.5, y, x, y + 4.5, x - 4.5, y}, kBrass);
    p.FillCircle(x - 1, y - 1, 1.2, {255, 230, 150});
}

}  // namespace

void DrawPanelScreen(Painter& p, const Scene& s) {
    const Game& g = s.game;
    DrawBackdrop(p);
    p.RoundRect(PixelsOf(Rect{150, 60, 700, 585}), 22, kCard, {{20, 12, 24}, kBrass, kBrass, {90, 60, 100}});
    DrawRoundTextCentred(p, 425, 102, "ROUND OVER", kAmber, 3.5);
    // Labels at x 200 and values at x 470, in rows 40 apart from y 150.
    const std::pair<const char*, int> rows[] = {
        {"POINTS", g.Score()}, {"BALLOONS LEFT", g.CurrentBoard().CountBalloons()}, {"ROUND", g.GameNumber()}};
    for (int i = 0; i < 3; ++i) {
        DrawRoundText(p, 200, 150 + 40 * i, rows[i].first, kCream, 2);
        DrawRoundText(p, 470, 150 + 40 * i, std::to_string(rows[i].second), kCream, 2);
    }
    DrawRoundText(p, 200, 300, "NICE POPPING! NEXT TAKES YOU ON.", {190, 160, 200}, 1.2);
    DrawButton(p, s, kPanelButton, kPanelButtonHit, "panel", "NEXT", {{255, 196, 80}, {212, 128, 30}, {60, 28, 8}, 2});

    // The total: a teal box in brass with its top-left corner cut off.
    const Point a = kPanelCorner;
    // The box's top-left is 9 up and left of kPanelCorner and its far corner fixed at 641, 561;
    // the outer cut is 8 deep and the inner face 2 in, so the brass rim follows the cut too.
    Painter box = Sprite(p, s, 0.15, 0.1);
    const double l = a.x - 9, t = a.y - 9, r = 641, b = 561;
    box.FillPolygon({l + 8, t, r, t, r, b, l, b, l, t + 8}, kBrass);
    box.FillPolygon({l + 8.8, t + 2, r - 2, t + 2, r - 2, b - 2, l + 2, b - 2, l + 2, t + 8.8}, {28, 100, 104});
    // The amber dot marks the anchor pixel itself.
    box.FillCircle(a.x + 4.5, a.y + 4.5, 2, kAmber);
    DrawRoundText(box, a.x + 14, a.y + 22, "TOTAL", kAmber, 2);
    DrawRoundText(box, a.x + 200, a.y + 18, std::to_string(g.Score()), kAmber, 3);
}

void DrawPlayAgainScreen(Painter& p, const Scene& s) {
    const Game& g = s.game;
    DrawBackdrop(p);
    DrawSteelFrame(p, {170, 150, 680, 430}, 14);
    DrawRoundTextCentred(p, 425, 205, "THANKS FOR PLAYING", kAmber, 3);
    DrawRoundTextCentred(p, 425, 262, "FINAL SCORE " + std::to_string(g.Score()), kCream, 2);
    DrawRoundTextCentred(p, 425, 302, "GAMES PLAYED " + std::to_string(g.GameNumber()), kCream, 2);
    // The best-score frame, riveted at its top-left corner: the anchor.
    const Point a = kFrameBolt;
    {
        Painter f = Sprite(p, s, 0.1, 0.1);
        // The best-score frame's top-left is 9 up and left of kFrameBolt, its far corner fixed at
        // 360, 560; the second rivet is 8.5 in from that corner.
        DrawSteelFrame(f, {a.x - 9, a.y - 9, 360, 560}, 12);
        DrawRivet(f, a.x + 0.5, a.y + 0.5);
        DrawRivet(f, 351.5, 551.5);
        Glint(f, s, a.x + 7.5, a.y - 4.5, 1.8);
        DrawRoundText(f, a.x + 16, a.y + 18, "BEST", kAmber, 2);
        // BEST shows at least 1200: a score of 800 shows 1200, a score of 1500 shows 1500.
        DrawRoundText(f, a.x + 16, a.y + 48, std::to_string(std::max(1200, g.Score())), kCream, 2);
    }
    DrawButton(p, s, kPlayAgainButton, kPlayAgainButtonHit, "play-again", "PLAY AGAIN",
               {{70, 204, 196}, {18, 120, 118}, {255, 220, 120}, 2});
}

void DrawInterstitial(Painter& page, Painter& p, const Scene& s, Screen screen) {
    const Game& g = s.game;
    // The gradient goes on the page painter below the header; everything else goes on the stage
    // painter.
    page.VerticalGradient({0, double(kHeaderHeight), double(s.layout.width), double(s.layout.height)}, {62, 26, 42},
                          {28, 10, 20});
    DrawRoundTextCentred(p, 424, 40, "THE GAME GOES ON AFTER THIS BREAK", {220, 170, 190}, 1);
    // Continue puts the ad high and returns; the other two screens place the ad lower with number
    // GameNumber() + 7 and choose their button by screen. For all three the hit box is the drawn
    // rectangle.
    if (screen == Screen::Continue) {
        DrawAd(p, {200, 70, 650, 440}, g.GameNumber());
        DrawButton(p, s, kContinueButton, kContinueButton, "continue", "CONTINUE",
                   {{250, 150, 60}, {206, 90, 30}, {50, 20, 8}, 2.2});
        return;
    }
    DrawAd(p, {200, 220, 650, 560}, g.GameNumber() + 7);
    if (screen == Screen::ContinueGame) {
        DrawButton(p, s, kContinueGameButton, kContinueGameButton, "continue-game", "CONTINUE GAME",
                   {{170, 214, 80}, {100, 150, 40}, {30, 40, 10}, 1.5});
    } else {
        DrawButton(p, s, kBackToGameButton, kBackToGameButton, "back-to-game", "BACK TO GAME",
                   {{120, 190, 236}, {50, 120, 190}, {14, 30, 60}, 1.5});
    }
}

void DrawLoading(Painter& p) {
    DrawRoundTextCentred(p, 424, 280, "ONE MOMENT", kAmber, 3);
    const Pixel colours[5] = {{33, 33, 189}, {177, 53, 29}, {25, 166, 1}, {195, 176, 37}, {156, 43, 195}};
    // Five dots 24 apart, radii growing from 3 to 7, in the balloon colours.
    for (int i = 0; i < 5; ++i) p.FillCircle(376.5 + 24 * i, 340.5, 3 + i, colours[i]);
}

}  // namespace zamfor::sim::art2
