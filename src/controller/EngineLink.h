// The Engine as GameScreen and the play controller see it.
#pragma once

#include <atomic>

#include "controller/ControllerViews.h"
#include "platform/Desktop.h"
#include "screen/Links.h"
#include "solver/Engine.h"

namespace zamfor {

class EngineLink final : public SolverLink, public MoveSolver {
public:
    // The solver times a powerup drag by the desktop's tick, as the play routine does.
    EngineLink(Engine& engine, Desktop& desktop) : engine_(engine), s_(engine.State()) {
        s_.uiTick = [&desktop] { return desktop.GetTickCount(); };
    }

    // --- For the controller.
    std::vector<int32_t> Solve(const std::string& snapshot) override { return engine_.Solve(snapshot); }
    // Acquire: once the flag reads clear, the search's answer is visible.
    bool SearchBusy() const override { return s_.searchBusy.load(std::memory_order_acquire); }
    Point HintPoint() const override { return s_.hintPoint.load(std::memory_order_acquire); }
    void ClearLastSolved() override { s_.clearLastSolved = true; }

    // --- For GameScreen.
    Point PowerupTarget() const override { return s_.powerupTarget.load(std::memory_order_acquire); }
    bool SuperPopChosen() const override { return s_.superPopChosen.load(std::memory_order_acquire); }
    void ClearHint() override {
        s_.hintPoint = kNoPoint;
        s_.powerupTarget = kNoPoint;
    }
    void PowerupStarted(uint32_t tick) override {
        s_.powerupInProgress = true;
        s_.powerupStartTick = tick;
    }

private:
    Engine& engine_;
    SolverState& s_;
};

}  // namespace zamfor
