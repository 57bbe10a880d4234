// The solver's shared state. One per Engine; the search thread and the
// user-interface thread meet only through the atomic members.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "board/Balloon.h"

namespace zamfor {

struct Settings;

struct SolverState {
    // Written by Solve only while no search runs; the search reads them.
    std::string snapshotCopy;
    Board currentBoard;
    int32_t target = 0;
    Point firstPowerupButton = kNoPoint;   // the game's points as the search saw them
    Point secondPowerupButton = kNoPoint;

    std::string lastSolvedSnapshot;
    Board lastSolvedBoard;

    std::atomic<int32_t> goal{0};
    bool firstSolve = true;
    std::atomic<bool> planUpdate{true};
    std::vector<int> plan;  // owned by the search thread while it runs

    std::atomic<bool> searchBusy{false};
    std::atomic<bool> abortSearch{false};
    std::atomic<Point> hintPoint{kNoPoint};
    std::atomic<Point> powerupTarget{kNoPoint};
    std::atomic<bool> superPopChosen{false};

    bool clearLastSolved = false;
    bool optionsChanged = false;
    bool powerupInProgress = false;
    uint32_t powerupStartTick = 0;

    // Injected so that tests and benchmarks control time and chance.
    std::function<uint32_t()> tick;          // millisecond tick, wraps
    std::function<uint64_t()> seed;          // seed of one search
    uint32_t timeLimitOverrideMs = 0;        // benchmarks only; 0 keeps the real limits
    // Counted by the search (benchmarks report playouts per second).
    std::atomic<uint64_t> playouts{0};

    // The injected tick and seed, or the defaults below.
    uint32_t Now() const;
    uint64_t SearchSeed() const;
};

// The search's time limit in milliseconds.
uint32_t SearchTimeLimit(const SolverState& state);

// The default tick (steady clock, milliseconds, 32-bit wrap) and seed (time in seconds).
uint32_t SystemTick();
uint64_t TimeSeed();

}  // namespace zamfor
