#include "HandPlay.h"

#include <cmath>
#include <cstdio>

#include "sim/PageLayout.h"

namespace zamfor::tool {
namespace {

// A person looks at a screen for a while before pressing its button.
constexpr uint32_t kLookMs = 1200;
constexpr uint32_t kBetweenPopsMs = 700;
constexpr uint32_t kMostMs = 3'600'000;

Point Middle(const Rect& r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The screen pixel that shows page point p: the middle of the pixels that
// show it, checked against the game's own mapping.
Point OnScreen(PlayDesktop& scene, Point p) {
    WindowRect area;
    scene.desktop.GetWindowRect(scene.host.PageArea(), area);
    const double s = scene.game.PixelScale();
    Point v{int32_t(std::floor((p.x + 0.5) * s)), int32_t(std::floor((p.y + 0.5) * s))};
    for (const Point d : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}, Point{-1, 0}, Point{0, -1}})
        if (scene.game.ViewportToStage(Point{v.x + d.x, v.y + d.y}) == p) {
            v = Point{v.x + d.x, v.y + d.y};
            break;
        }
    return Point{area.left + v.x, area.top + v.y};
}

}  // namespace

bool PlayOneGameByHand(PlayDesktop& scene, SimZamfor& z) {
    sim::Game& game = scene.game;
    const int first = game.GameNumber();
    const uint32_t start = scene.desktop.GetTickCount();
    auto press = [&](Point page) {
        z.Run(kLookMs);
        scene.desktop.UserClick(OnScreen(scene, page));
        z.Run(kLookMs);
    };
    z.Run(kLookMs);  // the board as it shows before the first pop
    while (scene.desktop.GetTickCount() - start < kMostMs) {
        if (game.Rising() || game.Loading()) {
            z.Run(kBetweenPopsMs);
            continue;
        }
        switch (game.CurrentScreen()) {
            case sim::Screen::Board: {
                if (game.GameNumber() != first) {
                    z.Run(kLookMs);
                    return true;
                }
                const std::optional<sim::Cell> cell = game.CurrentBoard().FirstPoppable();
                if (!cell) break;
                scene.desktop.UserClick(
                    OnScreen(scene, sim::BodyCentre(game.Cells(), cell->row, cell->col, game.Options().shifted)));
                z.Run(kBetweenPopsMs);
                break;
            }
            case sim::Screen::BoardEnd: press(Middle(sim::kEndPanelHit)); break;
            case sim::Screen::BoardCleared: press(Middle(sim::kBoardButtonHit)); break;
            case sim::Screen::Panel: press(Middle(sim::kPanelButtonHit)); break;
            case sim::Screen::PlayAgain: press(Middle(sim::kPlayAgainButtonHit)); break;
            case sim::Screen::Continue: press(Middle(sim::kContinueButton)); break;
            case sim::Screen::ContinueGame: press(Middle(sim::kContinueGameButton)); break;
            case sim::Screen::BackToGame: press(Middle(sim::kBackToGameButton)); break;
            case sim::Screen::HomeOnly: z.Run(kBetweenPopsMs); break;
        }
    }
    return false;
}

}  // namespace zamfor::tool
