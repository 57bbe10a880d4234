// What GameScreen sees of the play controller and of the solver: small
// interfaces, so that the reader is tested without either.
#pragma once

#include <cstdint>

#include "platform/Types.h"

namespace zamfor {

// The play controller's flags that the reader and the play routine look at.
struct ControllerFlags {
    bool autoPlayOn = false;
    bool playHintMode = false;
};

// The solver's shared values that the reader clears and the play routine acts on.
class SolverLink {
public:
    virtual Point HintPoint() const = 0;
    virtual Point PowerupTarget() const = 0;
    virtual bool SuperPopChosen() const = 0;
    // hintPoint and powerupTarget := none (the board is not showing).
    virtual void ClearHint() = 0;
    // A powerup was dragged at this tick: powerupInProgress and powerupStartTick.
    virtual void PowerupStarted(uint32_t tick) = 0;

protected:
    ~SolverLink() = default;
};

// For a reader that only looks (the read command, benchmarks): no hint ever.
struct NoSolverLink final : SolverLink {
    Point HintPoint() const override { return kNoPoint; }
    Point PowerupTarget() const override { return kNoPoint; }
    bool SuperPopChosen() const override { return false; }
    void ClearHint() override {}
    void PowerupStarted(uint32_t) override {}
};

}  // namespace zamfor
