/*
 * Runs the balloon game's rules and screens on a clock that the caller advances. Tick sets the
 * time and moves on delayed button presses and the loading screen. MouseDown and MouseUp turn a
 * press and release in stage coordinates into a hit test, and then into a pop, a powerup drop, a
 * button press or a miss. Emit records every outcome, stamps it with the game number and the time,
 * keeps it in events_ and passes it to onEvent. A pop starts a rise, during which Sprites, Bursts
 * and Gain describe the animation, and AfterBoardChange picks the next screen from the board that
 * is left.
 */
#include "Game.h"

#include <algorithm>
#include <cmath>

namespace zamfor::sim {

using Kind = SimEvent::Kind;

// Options outside their range fall back to the default rather than to the nearest bound: zoom 600
// becomes 100, not 500.
Game::Game(const SimOptions& options) : options_(options), rng_(options.seed), zoom_(options.zoom) {
    if (options_.triangle < 0 || options_.triangle > 3) options_.triangle = 0;
    if (zoom_ < 25 || zoom_ > 500) zoom_ = 100;
    if (options_.deviceScale < 50 || options_.deviceScale > 400) options_.deviceScale = 100;
    StartGame();
}

void Game::Emit(SimEvent e) {
    // An event with no game number of its own takes the current one; onEvent receives the copy
    // stored in events_.
    if (e.game == 0) e.game = game_;
    e.t = now_;
    events_.push_back(e);
    if (onEvent) onEvent(events_.back());
}

void Game::Show(Screen s) {
    // Showing the current screen again emits nothing.
    if (s == screen_) return;
    screen_ = s;
    SimEvent e;
    e.kind = Kind::Screen;
    e.name = ScreenName(s);
    Emit(e);
}

void Game::StartGame() {
    ++game_;
    rising_ = false;
    // Each game gets its own board seed from the options' seed and the game number: seed 5, game 1
    // gives 5000016. The shades use the same seed, so a replay gives the same board and the same
    // shades.
    const uint64_t boardSeed = options_.seed * 1000003u + uint64_t(game_);
    board_ = Board::Random(boardSeed);
    AssignShades(boardSeed);
    score_ = 0;
    power1_ = power2_ = true;
    SimEvent e;
    e.kind = Kind::GameStart;
    e.seed = boardSeed;
    Emit(e);
    // If the screen was already Board, no Screen event follows the GameStart.
    Show(Screen::Board);
}

// Roughly one red in four is crimson; one blue in four greener, one in five slate.
void Game::AssignShades(uint64_t seed) {
    // Cells are read row by row. Colours other than 1 and 2 get shade 0. Colour 2 gets 1 on a roll
    // below 28. Colour 1 gets 1 below 25, and 2 from 25 to 44.
    Rng rng(seed * 0x2545F4914F6CDD1Dull + 77);
    for (int i = 0; i < kCells; ++i) {
        const int roll = rng.Below(100);
        const int colour = board_.At(i / kColumns, i % kColumns);
        shades_[size_t(i)] = colour == 2 ? (roll < 28 ? 1 : 0) : colour == 1 ? (roll < 25 ? 1 : roll < 45 ? 2 : 0) : 0;
    }
}

void Game::SetBoard(const Board& board) {
    board_ = board;
    // Shades come from a different seed than StartGame's, made from the options' seed and the game
    // number.
    AssignShades(options_.seed * 131 + uint64_t(game_));
}

std::vector<Board::Move> Game::RemoveCells(const std::vector<Cell>& cells) {
    // Shades follow the balloons: each move's destination takes the shade its source had before
    // the removal, and every other cell starts at 0.
    const std::array<uint8_t, kCells> before = shades_;
    shades_.fill(0);
    std::vector<Board::Move> moves = board_.Remove(cells);
    for (const Board::Move& m : moves)
        shades_[size_t(m.to.row * kColumns + m.to.col)] = before[size_t(m.from.row * kColumns + m.from.col)];
    return moves;
}

namespace {

// Bursts last 250 ms and the floating score 700 ms, both counted from riseStart_.
constexpr uint32_t kBurstMs = 250;
constexpr uint32_t kGainMs = 700;

// Fast at first, settling gently.
double EaseOut(double f) { return 1 - (1 - f) * (1 - f); }

}  // namespace

std::vector<BalloonSprite> Game::Sprites() const {
    std::vector<BalloonSprite> out;
    const bool rising = Rising();
    // f is the eased share of the rise that is done, and 1 when not rising. Halfway through the
    // rise gives 0.75, so a balloon moving from y 100 to y 160 is drawn at 145.
    const double f = rising ? EaseOut(double(now_ - riseStart_) / options_.riseMs) : 1;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int colour = board_.At(r, c);
            if (colour < 1 || colour > kColours) continue;
            const Point to = BodyCentre(Cells(), r, c, options_.shifted);
            Point from = to;
            if (rising) {
                // A balloon that moved in the rise starts from its old cell's centre; the others
                // stay where they are.
                for (const Board::Move& m : rise_)
                    if (m.to == Cell{r, c}) from = BodyCentre(Cells(), m.from.row, m.from.col, options_.shifted);
            }
            out.push_back({colour, ShadeAt(r, c), from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        }
    return out;
}

bool Game::Animating() const {
    // Still animating after the rise ends, while the score gain can show (up to 700 ms from the
    // rise's start), and while loading.
    return Rising() || (rising_ && now_ - riseStart_ < std::max(kBurstMs, kGainMs)) || Loading();
}

std::vector<BurstSprite> Game::Bursts() const {
    std::vector<BurstSprite> out;
    // One burst per popped cell for 250 ms. Its last value is the share of that time gone, from 0
    // up to just under 1.
    if (!rising_ || now_ - riseStart_ >= kBurstMs) return out;
    for (const auto& [cell, colour] : burst_) {
        const Point at = BodyCentre(Cells(), cell.row, cell.col, options_.shifted);
        out.push_back({double(at.x), double(at.y), colour, double(now_ - riseStart_) / kBurstMs});
    }
    return out;
}

ScoreGain Game::Gain() const {
    // Nothing after 700 ms, or when nothing was won, as for a single balloon, which scores 0.
    if (!rising_ || now_ - riseStart_ >= kGainMs || burst_.empty() || gain_ <= 0) return {};
    double x = 0;
    for (const auto& [cell, colour] : burst_) x += BodyCentre(Cells(), cell.row, cell.col, options_.shifted).x;
    // Centred on the mean x of the popped cells. It starts 14 below the board's top and rises 12
    // over its life: at 350 ms the age is 0.5 and y is top + 8.
    const double age = double(now_ - riseStart_) / kGainMs;
    // It floats up from the top of the board.
    return {gain_, x / double(burst_.size()), kBoardField.top + 14 - 12 * age, age};
}

void Game::StartPop(const std::vector<Cell>& cells, int colour, int points) {
    burst_.clear();
    // Colours are read before RemoveCells clears the cells. A colour of 0 lets each cell keep its
    // own, since a powerup can take several colours.
    for (const Cell& c : cells) burst_.push_back({c, colour ? colour : board_.At(c)});
    gain_ = points;
    rise_ = RemoveCells(cells);
    rising_ = true;
    riseStart_ = now_;
}

void Game::SetZoom(int percent) {
    // Only a change emits a Zoom event; the percent is not range-checked here, unlike in the
    // constructor.
    if (percent == zoom_) return;
    zoom_ = percent;
    SimEvent e;
    e.kind = Kind::Zoom;
    e.value = percent;
    Emit(e);
}

void Game::SetViewport(int width, int height) {
    viewportW_ = std::max(width, 0);
    viewportH_ = std::max(height, 0);
}

PageSize Game::Layout() const {
    const double s = PixelScale();
    // Divides the viewport's device pixels by PixelScale and rounds up, so a partial pixel counts:
    // 848 pixels at 1.25 give 679.
    return LayoutFor(int(std::ceil(viewportW_ / s)), int(std::ceil(viewportH_ / s)));
}

Point Game::ViewportToPage(Point v) const {
    const double s = PixelScale();
    // Maps a pixel's centre, then floors: pixel 10 at scale 1.25 gives 10.5 / 1.25 = 8.4, so 8.
    return {int(std::floor((v.x + 0.5) / s)), int(std::floor((v.y + 0.5) / s))};
}

Game::Hit Game::HitTest(Point p) const {
    Hit h;
    auto button = [&](Rect r, const char* name) {
        if (h.target == Target::None && Contains(r, p)) {
            h.target = Target::Button;
            h.button = name;
        }
    };
    // Each screen has one button. The overlay screens return straight after it, so nothing beneath
    // them can be hit. BoardEnd and BoardCleared fall through, so a point off their button can
    // still land on a powerup or a cell. HomeOnly has no targets.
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
    // Powerups can be hit only while unused. Cells are scanned row by row, and the first non-empty
    // cell whose hit box holds the point wins.
    if (power1_ && Contains(kFirstPowerupHit, p)) return {Target::Powerup1, {}, nullptr};
    if (power2_ && Contains(kSecondPowerupHit, p)) return {Target::Powerup2, {}, nullptr};
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            if (board_.At(r, c) != 0 && Contains(CellHitBox(Cells(), r, c, options_.shifted), p)) {
                return {Target::Cell, {r, c}, nullptr};
            }
        }
    }
    return h;
}

void Game::MouseDown(Point stage) {
    pressed_ = HitTest(stage);
    buttonDown_ = true;
}

void Game::MouseUp(Point stage) {
    if (!buttonDown_) return;
    buttonDown_ = false;
    // Too early: the balloons are still moving, or the next screen loading.
    if (Rising() || Loading()) {
        SimEvent e;
        e.kind = Kind::Miss;
        e.x = stage.x;
        e.y = stage.y;
        e.name = ScreenName(screen_);
        e.during = Rising() ? "rise" : "loading";
        Emit(e);
        return;
    }
    const Hit pressed = pressed_;
    // Powerups work by dragging: pressing one and releasing anywhere off it drops it at the
    // release point.
    if (pressed.target == Target::Powerup1 || pressed.target == Target::Powerup2) {
        // Releasing on the button itself is only a click on it: nothing happens.
        const Hit released = HitTest(stage);
        if (released.target != pressed.target) UsePowerup(pressed.target == Target::Powerup1 ? 1 : 2, stage);
        return;
    }
    const Hit released = HitTest(stage);
    // A click counts only when the press and the release hit the same target: the same cell for
    // cells, the same button name for buttons.
    const bool same = released.target == pressed.target &&
                      (released.target != Target::Cell || released.cell == pressed.cell) &&
                      (released.target != Target::Button || released.button == pressed.button);
    if (!same || released.target == Target::None) {
        SimEvent e;
        e.kind = Kind::Miss;
        e.x = stage.x;
        e.y = stage.y;
        e.name = ScreenName(screen_);
        Emit(e);
        return;
    }
    if (released.target == Target::Button) {
        PressButton(released.button);
        return;
    }
    const Cell c = released.cell;
    // A cell hit on BoardEnd or BoardCleared, or a cell with no poppable group, is a Dud.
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
    // Sorted, so the event lists cells in a fixed order whatever order the group search returns.
    std::sort(e.cells.begin(), e.cells.end());
    const int n = int(e.cells.size());
    // A group of n scores 10 n (n - 1): 3 balloons give 60 and 5 give 200.
    score_ += 10 * n * (n - 1);
    // StartPop runs before Emit, so a listener sees the board after the removal. AfterBoardChange
    // runs after it, so the Pop event comes before any Screen or BoardCleared event.
    StartPop(e.cells, e.colour, 10 * n * (n - 1));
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
    // Powerup 1 takes only the cell it lands on, and powerup 2 that cell's diagonal group. Each is
    // spent once used and scores 10 per cell.
    e.cells = which == 1 ? std::vector<Cell>{c} : board_.DiagonalGroupAt(c.row, c.col);
    std::sort(e.cells.begin(), e.cells.end());
    (which == 1 ? power1_ : power2_) = false;
    score_ += 10 * int(e.cells.size());
    StartPop(e.cells, 0, 10 * int(e.cells.size()));
    Emit(e);
    AfterBoardChange();
}

void Game::AfterBoardChange() {
    if (board_.Empty()) {
        // The 1000-point bonus and the BoardCleared event come only once, not again if the board
        // is already cleared.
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
    // Leaving an end screen ends the game. GameOver reports the balloons left and the final score,
    // before the next screen appears.
    if (screen_ == Screen::BoardEnd || screen_ == Screen::BoardCleared) {
        SimEvent e;
        e.kind = Kind::GameOver;
        e.left = board_.CountBalloons();
        e.score = score_;
        Emit(e);
    }
    pending_ = name;
    // The button takes effect once a Tick reaches pendingAt_; with a delay of 0 it finishes at
    // once.
    pendingAt_ = now_ + options_.buttonDelayMs;
    if (options_.buttonDelayMs == 0) FinishButton();
}

void Game::FinishButton() {
    pending_ = nullptr;
    // Screens run BoardEnd or BoardCleared, then Panel, then PlayAgain, then HomeOnly, whose
    // loading Tick ends. The three interstitial buttons each start a new game.
    switch (screen_) {
        case Screen::BoardEnd:
        case Screen::BoardCleared: Show(Screen::Panel); break;
        case Screen::Panel: Show(Screen::PlayAgain); break;
        case Screen::PlayAgain:
            // Cleared so that the next Tick on HomeOnly starts a fresh loading time.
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
    // Times are compared through a signed difference, so the tests hold when the 32-bit clock
    // wraps.
    if (pending_ && int32_t(now_ - pendingAt_) >= 0) FinishButton();
    if (screen_ != Screen::HomeOnly) return;
    // The loading time runs from the first tick that sees the page.
    if (!loadingStarted_) {
        loadingStarted_ = true;
        loadingUntil_ = now_ + options_.loadingMs;
    }
    if (int32_t(now_ - loadingUntil_) < 0) return;
    loadingStarted_ = false;
    // After loading, interstitialPercent out of every 100 loadings show one of three interstitial
    // screens, picked at random; the rest start a game.
    if (rng_.Below(100) < options_.interstitialPercent) {
        static constexpr Screen kKinds[] = {Screen::Continue, Screen::ContinueGame, Screen::BackToGame};
        Show(kKinds[rng_.Below(3)]);
    } else {
        StartGame();
    }
}

void Game::ShowScreen(Screen s) {
    // Puts the game straight onto a screen, dropping any rise and pending button, and restoring
    // spent powerups.
    power1_ = power2_ = true;
    rising_ = false;
    pending_ = nullptr;
    if (s == Screen::BoardEnd || s == Screen::Panel || s == Screen::PlayAgain) {
        // Play at random until stuck, so the pages after a game show a real
        // result; boards that happen to clear are skipped.
        for (uint64_t attempt = 0;; ++attempt) {
            // Each attempt's board and move choices come from the options' seed and the attempt
            // number, so a given seed always gives the same result.
            board_ = Board::Random(options_.seed * 7919u + attempt);
            score_ = 0;
            Rng moves(options_.seed + attempt);
            for (;;) {
                std::vector<Cell> playable;
                for (int r = 0; r < kRows; ++r)
                    for (int c = 0; c < kColumns; ++c)
                        if (board_.CanPop(r, c)) playable.push_back({r, c});
                // Play ends on a board with no poppable group; score_ then holds what the random
                // play won.
                if (playable.empty()) break;
                const Cell pick = playable[moves.Below(int(playable.size()))];
                const std::vector<Cell> group = board_.GroupAt(pick.row, pick.col);
                score_ += 10 * int(group.size()) * (int(group.size()) - 1);
                board_.Remove(group);
            }
            if (!board_.Empty()) break;
        }
        // The shades use a seed that does not include the attempt number.
        AssignShades(options_.seed * 7919u);
    } else if (s == Screen::BoardCleared) {
        board_ = Board();
        shades_.fill(0);
    }
    Show(s);
}

}  // namespace zamfor::sim
