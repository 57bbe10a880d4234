// The game's state and its flow from screen to screen, driven by mouse input
// in stage coordinates and by a clock that the host supplies.
//
// Time matters as it does on the site: after a pop the balloons rise for
// riseMs and clicks meanwhile reach nothing; after a button the next screen
// loads for buttonDelayMs while the pressed button stays on show.
//
// Powerups are dragged from their buttons onto a balloon, each once a game:
// the first pops the balloon it is dropped on; the second pops that balloon
// together with every balloon of its colour joined to it through any of the
// eight neighbours, so two balloons touching only at a corner go together.
// Neither cares about the last row or about single balloons.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Balloons.h"
#include "Board.h"
#include "PageLayout.h"
#include "Record.h"
#include "Rng.h"
#include "Screen.h"
#include "platform/Types.h"

namespace zamfor::sim {

struct SimOptions {
    uint64_t seed = 1;
    bool shifted = false;          // board drawn 17 pixels to the left
    int triangle = 0;              // which of the four triangle anchors, 0..3
    int art = 1;                   // the art style the page is drawn in, 1 or 2
    int zoom = 100;                // zoom at start, percent; Ctrl+0 makes it 100
    int noise = 0;                 // per-channel pixel noise, added by the hosts
    int interstitialPercent = 35;  // chance of a CONTINUE page after Play Again
    uint32_t loadingMs = 1000;     // how long the site shows only its home icon
    uint32_t riseMs = 300;         // how long balloons take to rise after a pop
    uint32_t buttonDelayMs = 600;  // how long the next screen takes to load after a button
    // The player's screen: a display scale (100 to 200 per cent) that
    // Ctrl+0 does not undo, and a colour pipeline applied after the page is
    // drawn: a brightness offset, a gamma, and 16-bit colour (5-6-5).
    int deviceScale = 100;
    int brightness = 0;
    double gamma = 1.0;
    bool rgb565 = false;
    // The browser draws a scaled or zoomed page at the device's resolution;
    // a game that draws into a canvas of its own CSS size is instead drawn
    // at 100 % and stretched with bilinear filtering.
    bool stretched = false;
    friend bool operator==(const SimOptions&, const SimOptions&) = default;
};

// The short-lived sprites of a pop, for the renderer.
struct BurstSprite {
    double x = 0, y = 0;  // the popped balloon's body middle, stage units
    int colour = 0;
    double age = 0;  // 0 at the pop, 1 when it has gone
    friend bool operator==(const BurstSprite&, const BurstSprite&) = default;
};
struct ScoreGain {
    int points = 0;
    double x = 0, y = 0;  // where the "+N" text is centred, stage units
    double age = 0;       // 0 at the pop, 1 when it has gone
    friend bool operator==(const ScoreGain&, const ScoreGain&) = default;
};

class Game {
public:
    explicit Game(const SimOptions& options = {});

    const SimOptions& Options() const { return options_; }
    // Where this game's art style draws its balloons and takes their clicks.
    const CellGeometry& Cells() const { return CellsOfArt(options_.art); }
    Screen CurrentScreen() const { return screen_; }
    const Board& CurrentBoard() const { return board_; }
    int GameNumber() const { return game_; }
    int Score() const { return score_; }
    bool PowerupAvailable(int which) const { return which == 1 ? power1_ : which == 2 ? power2_ : false; }
    int Zoom() const { return zoom_; }

    void SetZoom(int percent);
    void ResetZoom() { SetZoom(100); }  // Ctrl+0
    // The player set another display scale (per cent); the zoom stays.
    void SetDeviceScale(int percent) { options_.deviceScale = percent; }

    // Mouse input in stage coordinates. A click is a press and a release on
    // the same thing; a press on a powerup and a release over a balloon uses
    // the powerup.
    void MouseDown(Point stage);
    void MouseUp(Point stage);
    void Click(Point stage) { MouseDown(stage); MouseUp(stage); }
    // The cursor over the stage: buttons under it light up.
    void MouseMove(Point stage) { hover_ = stage; }
    Point Hover() const { return hover_; }
    // The name of the button a click at this point would press, or nullptr.
    const char* ButtonAt(Point stage) const { return HitTest(stage).button; }
    void Drag(Point from, Point to) { MouseDown(from); MouseUp(to); }

    // The host's clock in milliseconds; moves the animations and the
    // loading pages on.
    void Tick(uint32_t nowMs);
    uint32_t Now() const { return now_; }
    // The balloons are still rising after the last pop.
    bool Rising() const { return rising_ && now_ - riseStart_ < options_.riseMs; }
    // A button was pressed and the next screen has not come yet.
    bool Loading() const { return pending_ != nullptr; }
    // The name of the button whose screen is loading, or nullptr.
    const char* PressedButton() const { return pending_; }
    // Something on the page still moves: hosts keep repainting.
    bool Animating() const;
    std::vector<BurstSprite> Bursts() const;
    // The "+N" of the last pop while it shows (points 0 otherwise).
    ScoreGain Gain() const;

    // The browser's page area in device pixels; the page is laid out for it
    // and the stage centred in that layout.
    void SetViewport(int width, int height);
    int ViewportWidth() const { return viewportW_; }
    int ViewportHeight() const { return viewportH_; }
    // Device pixels per page pixel: the zoom times the display's scale.
    double PixelScale() const { return zoom_ / 100.0 * options_.deviceScale / 100.0; }
    PageSize Layout() const;
    // A viewport point to a page point, and to a stage point, at the current zoom.
    Point ViewportToPage(Point v) const;
    Point ViewportToStage(Point v) const { return PageToStage(Layout(), ViewportToPage(v)); }

    const std::vector<SimEvent>& Events() const { return events_; }
    // Called for every event as it happens (PoppitSim writes its record so).
    std::function<void(const SimEvent&)> onEvent;

    // For renders and tests: jump to a screen with plausible content
    // (board-end plays the board out at random until no move is left).
    void ShowScreen(Screen s);
    // The board as it stands, on the board screen: the moment before the
    // end-of-game panel or the cleared board's button shows over it.
    void ShowBoardAsItStands() { Show(Screen::Board); }
    void SetBoard(const Board& board);
    // The shade set of the balloon in a cell (see Balloons.h).
    int ShadeAt(int row, int col) const { return shades_[size_t(row * kColumns + col)]; }
    // Every balloon where it is drawn now.
    std::vector<BalloonSprite> Sprites() const;
    void SetPowerups(bool first, bool second) { power1_ = first; power2_ = second; }

private:
    enum class Target { None, Cell, Powerup1, Powerup2, Button };
    struct Hit {
        Target target = Target::None;
        Cell cell;
        const char* button = nullptr;
    };

    Hit HitTest(Point page) const;
    void Emit(SimEvent e);
    void Show(Screen s);
    void StartGame();
    void AfterBoardChange();
    void UsePowerup(int which, Point dropAt);
    void PressButton(const char* name);
    void FinishButton();
    void StartPop(const std::vector<Cell>& cells, int colour, int points);
    void AssignShades(uint64_t seed);
    std::vector<Board::Move> RemoveCells(const std::vector<Cell>& cells);

    SimOptions options_;
    Rng rng_;
    Board board_;
    std::array<uint8_t, kCells> shades_{};
    Screen screen_ = Screen::Board;
    int game_ = 0;
    int score_ = 0;
    int zoom_ = 100;
    int viewportW_ = kPageWidth;
    int viewportH_ = kPageHeight;
    bool power1_ = true;
    bool power2_ = true;
    uint32_t now_ = 0;
    bool loadingStarted_ = false;
    uint32_t loadingUntil_ = 0;
    // The last pop: where the balloons came from, what burst, what it scored.
    bool rising_ = false;
    uint32_t riseStart_ = 0;
    std::vector<Board::Move> rise_;
    std::vector<std::pair<Cell, int>> burst_;
    int gain_ = 0;
    const char* pending_ = nullptr;
    uint32_t pendingAt_ = 0;
    Hit pressed_;
    Point hover_{-1000, -1000};
    bool buttonDown_ = false;
    std::vector<SimEvent> events_;
};

}  // namespace zamfor::sim
