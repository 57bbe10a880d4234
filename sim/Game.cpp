#include "Game.h"

#include <algorithm>

#include "PageLayout.h"

namespace zamfor::sim {

using Kind = SimEvent::Kind;

Game::Game(const SimOptions& options) : options_(options), rng_(options.seed), zoom_(options.zoom) {
    if (options_.triangle < 0 || options_.triangle > 3) options_.triangle = 0;
    if (zoom_ < 25 || zoom_ > 500) zoom_ = 100;
    StartGame();
}

void Game::Emit(SimEvent e) {
    if (e.game == 0) e.game = game_;
    events_.push_back(e);
    if (onEvent) onEvent(events_.back());
}

void Game::Show(Screen s) {
    if (s == screen_) return;
    screen_ = s;
    SimEvent e;
    e.kind = Kind::Screen;
    e.name = ScreenName(s);
    Emit(e);
}

void Game::StartGame() {
    ++game_;
    const uint64_t boardSeed = options_.seed * 1000003u + uint64_t(game_);
    board_ = Board::Random(boardSeed);
    score_ = 0;
    power1_ = power2_ = true;
    SimEvent e;
    e.kind = Kind::GameStart;
    e.seed = boardSeed;
    Emit(e);
    Show(Screen::Board);
}

void Game::SetZoom(int percent) {
    if (percent == zoom_) return;
    zoom_ = percent;
    SimEvent e;
    e.kind = Kind::Zoom;
    e.value = percent;
    Emit(e);
}

Game::Hit Game::HitTest(Point p) const {
    Hit h;
    auto button = [&](Rect r, const char* name) {
        if (h.target == Target::None && PointInRect(r, p)) {
            h.target = Target::Button;
            h.button = name;
        }
    };
    switch (screen_) {
        case Screen::BoardEnd: button(kEndPanelHit, "end-panel"); break;
        case Screen::BoardCleared: button(kBoardButtonHit, "board-button"); break;
        case Screen::Panel: button(kPanelButtonHit, "panel"); return h;
        case Screen::PlayAgain: button(kPlayAgainButtonHit, "play-again"); return h;
        case Screen::Continue: button(kContinueButton, "continue"); return h;
        case Screen::ContinueGame: button(kContinueGameButton, "continue-game"); return h;
        case Screen::BackToGame: button(kBackToGameButton, "back-to-game"); return h;
        case Screen::HomeOnly: return h;
        case Screen::Board: break;
    }
    if (h.target != Target::None) return h;
    if (power1_ && PointInRect(kFirstPowerupHit, p)) return {Target::Powerup1, {}, nullptr};
    if (power2_ && PointInRect(kSecondPowerupHit, p)) return {Target::Powerup2, {}, nullptr};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (board_.At(r, c) != 0 && PointInRect(CellHitBox(r, c, options_.shifted), p)) {
                return {Target::Cell, {r, c}, nullptr};
            }
        }
    }
    return h;
}

void Game::MouseDown(Point page) {
    pressed_ = HitTest(page);
    buttonDown_ = true;
}

void Game::MouseUp(Point page) {
    if (!buttonDown_) return;
    buttonDown_ = false;
    const Hit pressed = pressed_;
    if (pressed.target == Target::Powerup1 || pressed.target == Target::Powerup2) {
        // Releasing on the button itself is only a click on it: nothing happens.
        const Hit released = HitTest(page);
        if (released.target != pressed.target) UsePowerup(pressed.target == Target::Powerup1 ? 1 : 2, page);
        return;
    }
    const Hit released = HitTest(page);
    const bool same = released.target == pressed.target &&
                      (released.target != Target::Cell || released.cell == pressed.cell) &&
                      (released.target != Target::Button || released.button == pressed.button);
    if (!same || released.target == Target::None) {
        SimEvent e;
        e.kind = Kind::Miss;
        e.x = page.x;
        e.y = page.y;
        e.name = ScreenName(screen_);
        Emit(e);
        return;
    }
    if (released.target == Target::Button) {
        PressButton(released.button);
        return;
    }
    const Cell c = released.cell;
    if (screen_ != Screen::Board || !board_.CanPop(c.row, c.col)) {
        SimEvent e;
        e.kind = Kind::Dud;
        e.cell = c;
        Emit(e);
        return;
    }
    SimEvent e;
    e.kind = Kind::Pop;
    e.colour = board_.At(c);
    e.cells = board_.GroupAt(c.row, c.col);
    std::sort(e.cells.begin(), e.cells.end());
    const int n = int(e.cells.size());
    score_ += 10 * n * (n - 1);
    board_.Remove(e.cells);
    Emit(e);
    AfterBoardChange();
}

void Game::UsePowerup(int which, Point dropAt) {
    const Hit target = HitTest(dropAt);
    if (target.target != Target::Cell) {
        SimEvent e;
        e.kind = Kind::PowerupMissed;
        e.which = which;
        e.x = dropAt.x;
        e.y = dropAt.y;
        Emit(e);
        return;
    }
    const Cell c = target.cell;
    SimEvent e;
    e.kind = Kind::Powerup;
    e.which = which;
    e.cell = c;
    e.cells = which == 1 ? std::vector<Cell>{c} : board_.DiagonalGroupAt(c.row, c.col);
    std::sort(e.cells.begin(), e.cells.end());
    (which == 1 ? power1_ : power2_) = false;
    score_ += 10 * int(e.cells.size());
    board_.Remove(e.cells);
    Emit(e);
    AfterBoardChange();
}

void Game::AfterBoardChange() {
    if (board_.Empty()) {
        if (screen_ != Screen::BoardCleared) {
            score_ += 1000;
            SimEvent e;
            e.kind = Kind::BoardCleared;
            Emit(e);
        }
        Show(Screen::BoardCleared);
    } else if (board_.HasMove()) {
        Show(Screen::Board);
    } else {
        Show(Screen::BoardEnd);
    }
}

void Game::PressButton(const char* name) {
    SimEvent b;
    b.kind = Kind::Button;
    b.name = name;
    Emit(b);
    switch (screen_) {
        case Screen::BoardEnd:
        case Screen::BoardCleared: {
            SimEvent e;
            e.kind = Kind::GameOver;
            e.left = board_.CountBalloons();
            e.score = score_;
            Emit(e);
            Show(Screen::Panel);
            break;
        }
        case Screen::Panel: Show(Screen::PlayAgain); break;
        case Screen::PlayAgain:
            loadingStarted_ = false;
            Show(Screen::HomeOnly);
            break;
        case Screen::Continue:
        case Screen::ContinueGame:
        case Screen::BackToGame: StartGame(); break;
        default: break;
    }
}

void Game::Tick(uint32_t nowMs) {
    now_ = nowMs;
    if (screen_ != Screen::HomeOnly) return;
    // The loading time runs from the first tick that sees the page.
    if (!loadingStarted_) {
        loadingStarted_ = true;
        loadingUntil_ = now_ + options_.loadingMs;
    }
    if (int32_t(now_ - loadingUntil_) < 0) return;
    loadingStarted_ = false;
    if (rng_.Below(100) < options_.interstitialPercent) {
        static constexpr Screen kKinds[] = {Screen::Continue, Screen::ContinueGame, Screen::BackToGame};
        Show(kKinds[rng_.Below(3)]);
    } else {
        StartGame();
    }
}

void Game::ShowScreen(Screen s) {
    power1_ = power2_ = true;
    if (s == Screen::BoardEnd || s == Screen::Panel || s == Screen::PlayAgain) {
        // Play at random until stuck, so the pages after a game show a real
        // result; boards that happen to clear are skipped.
        for (uint64_t attempt = 0;; ++attempt) {
            board_ = Board::Random(options_.seed * 7919u + attempt);
            score_ = 0;
            Rng moves(options_.seed + attempt);
            for (;;) {
                std::vector<Cell> playable;
                for (int r = 0; r < kRows; ++r)
                    for (int c = 0; c < kColumns; ++c)
                        if (board_.CanPop(r, c)) playable.push_back({r, c});
                if (playable.empty()) break;
                const Cell pick = playable[moves.Below(int(playable.size()))];
                const std::vector<Cell> group = board_.GroupAt(pick.row, pick.col);
                score_ += 10 * int(group.size()) * (int(group.size()) - 1);
                board_.Remove(group);
            }
            if (!board_.Empty()) break;
        }
    } else if (s == Screen::BoardCleared) {
        board_ = Board();
    }
    Show(s);
}

}  // namespace zamfor::sim
