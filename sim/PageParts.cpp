#include "PageParts.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Balloons.h"
#include "Font.h"
#include "Rng.h"

namespace zamfor::sim {

Painter Sprite(const Painter& p, const Scene& s, double dx, double dy) {
    return s.style.reference ? p : p.Translated(dx, dy);
}

bool Hovered(const Scene& s, const Rect& hit) { return !s.style.reference && Contains(hit, s.game.Hover()); }

void HoverLight(Painter& p, const Scene& s, const Rect& drawn, const Rect& hit) {
    if (Hovered(s, hit)) p.FillBox(PixelsOf(drawn), kWhite, 0.07);
}

void Glint(Painter& p, const Scene& s, double x, double y, double size, Pixel light) {
    if (s.style.reference) return;
    p.Glaze({x - size - 1, y - size - 1, x + size + 1, y + size + 1}, light, [=](double px, double py) {
        const double dx = std::abs(px - x), dy = std::abs(py - y);
        return 0.9 * std::max(0.0, 1 - (std::min(dx, dy) * 2 + std::max(dx, dy) * 0.6) / size);
    });
}

void Sheen(Painter& p, const Scene& s, const Rect& area, double x, double width, double strength) {
    if (s.style.reference) return;
    p.Glaze(PixelsOf(area), kWhite, [=](double px, double py) {
        const double d = std::abs(px - x - (py - area.top) * 0.5);
        return strength * std::max(0.0, 1 - d / width);
    });
}

void DrawBursts(Painter& p, const Game& g) {
    for (const BurstSprite& b : g.Bursts()) {
        const Pixel colour = Lighter(ShadeSets(b.colour).front()[ShadeSets(b.colour).front().size() / 2].c, 0.2);
        const double cx = b.x + 0.5, cy = b.y + 0.5, inner = 5 + 12 * b.age, outer = 9 + 16 * b.age;
        for (int i = 0; i < 8; ++i) {
            const double a = i * 3.14159265 / 4 + 0.3;
            p.Line(cx + inner * std::cos(a), cy + inner * std::sin(a), cx + outer * std::cos(a),
                   cy + outer * std::sin(a), 2.5 * (1 - b.age) + 0.5, colour);
        }
    }
}

void DrawGain(Painter& p, const Game& g) {
    const ScoreGain gain = g.Gain();
    if (gain.points <= 0) return;
    const std::string text = std::string("+").append(std::to_string(gain.points));
    const Pixel gold = Mix({255, 215, 60}, {96, 150, 214}, gain.age * 0.6);
    DrawTextCentred(p, gain.x + 1.5, gain.y + 1, text, {70, 40, 10}, 2, true);
    DrawTextCentred(p, gain.x + 0.5, gain.y, text, gold, 2, true);
}

void Pressed(Painter& p, const Scene& s, const Rect& drawn, const char* name) {
    const char* pressed = s.game.PressedButton();
    if (pressed && std::string(pressed) == name) p.FillBox(PixelsOf(drawn), kBlack, 0.12);
}

void DrawAd(Painter& p, Rect r, uint64_t seed) {
    p.RoundRect(PixelsOf(r), 8, {236, 238, 244}, {{120, 126, 140}});
    DrawText(p, r.left + 10, r.top + 8, "ADVERTISEMENT", {120, 126, 140}, 1, true);
    static constexpr Pixel kAdColours[] = {{230, 60, 60}, {250, 160, 40}, {240, 220, 60},
                                           {150, 90, 220}, {230, 90, 180}, {40, 180, 220}};
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) {
        const Pixel col = kAdColours[i];
        p.FillEllipse(rng.Between(r.left + 60, r.right - 60) + 0.5, rng.Between(r.top + 60, r.bottom - 60) + 0.5,
                      rng.Between(20, 50), rng.Between(20, 50), col);
    }
}

void DrawPageWith(const ArtPainters& art, Painter& page, const Scene& scene) {
    const Screen s = scene.game.CurrentScreen();
    art.site(page, scene, !IsInterstitial(s));
    const Point o = StageOrigin(scene.layout);
    Painter stage = page.Translated(o.x, o.y);
    switch (s) {
        case Screen::Board: art.boardScreen(stage, scene); break;
        case Screen::BoardEnd:
            art.boardScreen(stage, scene);
            art.endPanel(stage, scene);
            break;
        case Screen::BoardCleared:
            art.boardScreen(stage, scene);
            art.boardButton(stage, scene);
            break;
        case Screen::Panel: art.panelScreen(stage, scene); break;
        case Screen::PlayAgain: art.playAgainScreen(stage, scene); break;
        case Screen::Continue:
        case Screen::ContinueGame:
        case Screen::BackToGame: art.interstitial(page, stage, scene, s); break;
        case Screen::HomeOnly: art.loading(stage); break;
    }
}

}  // namespace zamfor::sim
