// Zamfor without its window, on the simulated desktop: the play controller
// with GameScreen and the Engine, its main window stood in for by a plain
// window with the three play buttons where the real window has them, so that
// a test or the headless player presses them as a user would.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controller/ControllerViews.h"
#include "controller/EngineLink.h"
#include "controller/PlayController.h"
#include "controller/ProcessState.h"
#include "platform/sim/SimDesktop.h"
#include "screen/GameScreen.h"
#include "solver/Engine.h"

namespace zamfor {

// The panes as texts, with every change kept in order.
struct PaneRecorder final : StatusPanes {
    std::array<std::string, kPaneCount> text;
    std::vector<std::pair<int, std::string>> history;
    bool autoPlayLook = false;
    std::function<void(bool)> onLook;

    void SetPaneText(int pane, const std::string& t, bool redraw) override;
    void SetAutoPlayLook(bool on) override;
};

// What the board display was given.
struct DisplayRecorder final : BoardDisplay {
    std::string board;
    std::vector<int32_t> solution;
    int boards = 0;
    int solutions = 0;
    std::function<void(const std::string&)> onBoard;

    void SetBoard(const std::string& snapshot) override;
    void SetSolution(const std::vector<int32_t>& moves) override;
};

class SimZamfor {
public:
    // The program its windows belong to, for the simulated foreground lock.
    static constexpr uint32_t kProcess = 7;
    // The main window's size: the 227 x 328 client in a thin frame.
    static constexpr int32_t kWindowWidth = 233;
    static constexpr int32_t kWindowHeight = 354;
    // The window's top-left corner on the simulated screen.
    // solver: what the controller asks for moves; the Engine when null.
    explicit SimZamfor(SimDesktop& desktop, Point topLeft = {1000, 80}, MoveSolver* solver = nullptr);
    ~SimZamfor();
    SimZamfor(const SimZamfor&) = delete;
    SimZamfor& operator=(const SimZamfor&) = delete;

    // As the window's initialisation ends: always on top when so set, as
    // the real window is by default.
    void Start();

    // A user's click on one of the three buttons (moves the cursor there,
    // presses and releases); the command arrives through the message queue.
    void Press(uint16_t control);
    WindowId Button(uint16_t control) const;
    bool ButtonEnabled(uint16_t control) const;

    // Runs the message loop for ms of simulated time, moving the clock from
    // one due timer to the next. The solver's search runs on real time: while
    // one runs, the loop waits for it before the clock moves on, where the
    // controller would poll (unless waitForSearch is off).
    void Run(uint32_t ms);
    // Runs until done() holds (checked after every dispatch round) or maxMs
    // have passed; whether done() held.
    bool RunUntil(const std::function<bool()>& done, uint32_t maxMs);
    bool waitForSearch = true;
    // Searches that give the same games on every run and every machine: each
    // stops after `playouts` playouts, their seeds follow one another from
    // `seed`, and each runs in place, so its answer reaches the controller at
    // the same step of the game every time.
    void SearchByPlayouts(uint32_t playouts, uint64_t seed);
    // What the window's "Learn the game's look" dialog does: the learner
    // made from the look in use, and a low-level mouse hook that hands every
    // press on to the controller through the message queue; closed, the
    // hook is gone.
    void OpenLearning();
    void CloseLearning();
    std::unique_ptr<LookLearner> learner;

    // Real seconds the loop spent waiting for searches.
    double searchWaitSeconds = 0;

    SimDesktop& desktop;

private:
    class MainWindow;
    class ButtonWindow;
    struct Windows {
        WindowId main = 0;
        std::shared_ptr<MainWindow> behaviour;
        std::array<WindowId, 3> buttons{};
        std::array<std::shared_ptr<ButtonWindow>, 3> buttonBehaviours;
    };
    static Windows CreateWindows(SimDesktop& desktop, Point topLeft);
    Windows windows_;
    int mouseHook_ = 0;

public:
    const WindowId window;
    ProcessState process;
    Engine engine;
    EngineLink link;
    GameScreen game;
    PaneRecorder panes;
    DisplayRecorder display;
    PlayController controller;
};

}  // namespace zamfor
