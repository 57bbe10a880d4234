#include "controller/sim/SimZamfor.h"

#include <algorithm>
#include <chrono>

#include "input/Mouse.h"

namespace zamfor {

void PaneRecorder::SetPaneText(int pane, const std::string& t, bool) {
    if (pane < 0 || pane >= kPaneCount) return;
    text[size_t(pane)] = t;
    history.emplace_back(pane, t);
}

void PaneRecorder::SetAutoPlayLook(bool on) {
    autoPlayLook = on;
    if (onLook) onLook(on);
}

void DisplayRecorder::SetBoard(const std::string& snapshot) {
    board = snapshot;
    ++boards;
    if (onBoard) onBoard(snapshot);
}

void DisplayRecorder::SetSolution(const std::vector<int32_t>& moves) {
    solution = moves;
    ++solutions;
}

namespace {

// The main window's client layout: the three play buttons (98 x 30).
struct ButtonPlace {
    uint16_t id;
    const char* text;
    Point at;
};
constexpr ButtonPlace kButtons[] = {
    {kAutoPlayButton, "AutoPlay", {118, 237}},
    {kShowHintButton, "Show Hint", {11, 237}},
    {kPlayHintButton, "Play Hint", {11, 270}},
};
constexpr int32_t kButtonWidth = 98;
constexpr int32_t kButtonHeight = 30;
constexpr int32_t kCaption = 23;
constexpr int32_t kFrame = 3;

size_t Slot(uint16_t control) {
    for (size_t i = 0; i < std::size(kButtons); ++i)
        if (kButtons[i].id == control) return i;
    return std::size(kButtons);
}

}  // namespace

// Timers and commands go to the controller.
class SimZamfor::MainWindow final : public SimWindow {
public:
    void OnTimer(uintptr_t id) override {
        if (controller) controller->OnTimer(id);
    }
    void OnCommand(uint16_t id) override {
        if (controller) controller->OnCommand(id);
    }
    void OnSessionChange(uint32_t) override {
        if (controller) controller->OnSessionChange();
    }
    PlayController* controller = nullptr;
};

// A push button: a press and a release on it send its command to the parent.
class SimZamfor::ButtonWindow final : public SimWindow {
public:
    ButtonWindow(uint16_t id, WindowId parent) : id_(id), parent_(parent) {}
    void OnMouseButton(int button, bool down, Point) override {
        if (button != 0) return;
        if (down) {
            pressed_ = enabled;
        } else if (pressed_) {
            pressed_ = false;
            Owner()->PostMessageA(parent_, kWmCommand, id_, 0);
        }
    }
    void Paint(WindowCanvas& canvas) override {
        canvas.FillRect({0, 0, canvas.Width() - 1, canvas.Height() - 1}, enabled ? Rgb(40, 90, 160) : Rgb(120, 120, 120));
    }
    bool enabled = true;

private:
    uint16_t id_;
    WindowId parent_;
    bool pressed_ = false;
};

SimZamfor::Windows SimZamfor::CreateWindows(SimDesktop& desktop, Point topLeft) {
    Windows w;
    SimWindowSpec frame;
    frame.className = "#32770";
    frame.title = "Zamfor";
    frame.rect = WindowRect{topLeft.x, topLeft.y, topLeft.x + kWindowWidth, topLeft.y + kWindowHeight};
    frame.background = Rgb(24, 28, 40);
    frame.process = SimZamfor::kProcess;
    // As the real window, which answers WM_GETDPISCALEDSIZE with its skin's
    // size in the new frame and so grows less: the stand-in takes what
    // Windows suggests by default, its old size scaled.
    frame.perMonitorAware = true;
    w.behaviour = std::make_shared<MainWindow>();
    w.main = desktop.CreateSimWindow(frame, w.behaviour);
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        SimWindowSpec b;
        b.className = "Button";
        b.title = kButtons[i].text;
        b.parent = w.main;
        b.style = kWsVisible | kWsChild;
        b.process = SimZamfor::kProcess;
        const Point at{kButtons[i].at.x + kFrame, kButtons[i].at.y + kCaption};
        b.rect = WindowRect{at.x, at.y, at.x + kButtonWidth, at.y + kButtonHeight};
        w.buttonBehaviours[i] = std::make_shared<ButtonWindow>(kButtons[i].id, w.main);
        w.buttons[i] = desktop.CreateSimWindow(b, w.buttonBehaviours[i]);
    }
    return w;
}

SimZamfor::SimZamfor(SimDesktop& d, Point topLeft, MoveSolver* solver)
    : desktop(d),
      windows_(CreateWindows(d, topLeft)),
      window(windows_.main),
      process(d),
      engine(process.snapshot, process.settings),
      link(engine, d),
      game({d, process.imaging, process.snapshot, process.reader, process.settings, process.flags, link}, window),
      controller({d, process, game, solver ? *solver : link, panes, display, window, windows_.buttons[Slot(kAutoPlayButton)]}) {
    windows_.behaviour->controller = &controller;
    desktop.WTSRegisterSessionNotification(window);
    // The look disables Show Hint and Play Hint while automatic play runs.
    panes.onLook = [this](bool on) {
        windows_.buttonBehaviours[Slot(kShowHintButton)]->enabled = !on;
        windows_.buttonBehaviours[Slot(kPlayHintButton)]->enabled = !on;
        desktop.Invalidate();
    };
}

SimZamfor::~SimZamfor() {
    if (mouseHook_ != 0) desktop.RemoveMouseHook(mouseHook_);
    windows_.behaviour->controller = nullptr;
    desktop.DestroyWindow(window);
    // A search still running must not outlive the state it reads.
    engine.WaitForSearch();
}

WindowId SimZamfor::Button(uint16_t control) const {
    const size_t i = Slot(control);
    return i < windows_.buttons.size() ? windows_.buttons[i] : 0;
}

bool SimZamfor::ButtonEnabled(uint16_t control) const {
    const size_t i = Slot(control);
    return i < windows_.buttons.size() && windows_.buttonBehaviours[i]->enabled;
}

void SimZamfor::Start() {
    desktop.SetWindowPos(window, process.settings.AlwaysOnTop ? kHwndTopmost : kHwndNoTopmost, 0, 0, 0, 0,
                         kSwpNoMove | kSwpNoSize | kSwpNoActivate);
    controller.Start();
}

void SimZamfor::Press(uint16_t control) {
    const WindowId button = Button(control);
    if (!button) return;
    ClickInRect(desktop, button, Rect{10, 8, kButtonWidth - 11, kButtonHeight - 9}, {.restore = false});
}

void SimZamfor::SearchByPlayouts(uint32_t playouts, uint64_t seed) {
    SolverState& state = engine.State();
    UsePlayoutLimit(state, playouts);
    UseSeedSequence(state, seed);
    engine.SetThreadStarter([this](SolverState& s, const Settings& settings) {
        const auto begin = std::chrono::steady_clock::now();
        Engine::SearchThread(s, settings);
        searchWaitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return true;
    });
}

void SimZamfor::Run(uint32_t ms) {
    RunUntil([] { return false; }, ms);
}

bool SimZamfor::RunUntil(const std::function<bool()>& done, uint32_t maxMs) {
    const uint32_t start = desktop.GetTickCount();
    for (;;) {
        desktop.PumpMessages();
        if (done()) return true;
        const uint32_t passed = desktop.GetTickCount() - start;
        if (passed >= maxMs) return false;
        if (waitForSearch && engine.State().searchBusy.load(std::memory_order_acquire)) {
            const auto begin = std::chrono::steady_clock::now();
            engine.WaitForSearch();
            searchWaitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        }
        const uint32_t left = maxMs - passed;
        const uint32_t due = desktop.NextTimerDue().value_or(left);
        desktop.Advance(std::clamp<uint32_t>(due, 1, left));
    }
}

void SimZamfor::OpenLearning() {
    CloseLearning();
    learner = std::make_unique<LookLearner>(process.imaging.LookInUse());
    controller.StartLearning(*learner);
    mouseHook_ = desktop.AddMouseHook([this](Point at) { desktop.PostTask([this, at] { controller.OnPlayerClick(at); }); });
}

void SimZamfor::CloseLearning() {
    if (mouseHook_ != 0) desktop.RemoveMouseHook(mouseHook_);
    mouseHook_ = 0;
    controller.StopLearning();
    learner.reset();
}

}  // namespace zamfor
