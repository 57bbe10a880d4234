// The solver's shared state. One per Engine; the search thread and the
// user-interface thread meet only through the atomic members. The fields are
// grouped by the thread that writes them.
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

// A point that both threads read and write, packed into one 64-bit word so
// that it is lock-free with every compiler (std::atomic of a two-int struct
// needs the atomics library under clang).
class AtomicPoint {
public:
    AtomicPoint(Point p = kNoPoint) : word_(Pack(p)) {}
    AtomicPoint(const AtomicPoint&) = delete;
    AtomicPoint& operator=(const AtomicPoint&) = delete;

    Point load(std::memory_order order = std::memory_order_seq_cst) const { return Unpack(word_.load(order)); }
    void store(Point p, std::memory_order order = std::memory_order_seq_cst) { word_.store(Pack(p), order); }
    Point operator=(Point p) {
        store(p);
        return p;
    }

private:
    static uint64_t Pack(Point p) { return uint64_t(uint32_t(p.x)) | (uint64_t(uint32_t(p.y)) << 32); }
    static Point Unpack(uint64_t w) { return Point{int32_t(uint32_t(w)), int32_t(uint32_t(w >> 32))}; }
    static_assert(std::atomic<uint64_t>::is_always_lock_free);

    std::atomic<uint64_t> word_;
};

struct SolverState {
    // Written by the user-interface thread only while no search runs; the search reads them.
    std::string snapshotCopy;
    Board currentBoard;
    int32_t target = 0;
    Point firstPowerupButton = kNoPoint;   // the game's points as the search saw them
    Point secondPowerupButton = kNoPoint;

    // The user-interface thread's alone; the search never touches them.
    std::string lastSolvedSnapshot;
    Board lastSolvedBoard;
    bool firstSolve = true;
    bool clearLastSolved = false;
    bool optionsChanged = false;
    bool powerupInProgress = false;
    uint32_t powerupStartTick = 0;

    // Written by the search thread; Solve does not touch the plan while a search runs.
    std::vector<int> plan;
    std::atomic<bool> superPopChosen{false};
    std::atomic<uint64_t> playouts{0};  // benchmarks report playouts per second
    // Searches that went on to the nested search, and those whose answer it
    // bettered: benchmarks tell what it adds to the playouts.
    std::atomic<uint64_t> nestedSearches{0};
    std::atomic<uint64_t> nestedFinds{0};

    // Written by both threads while a search runs, hence atomic.
    std::atomic<bool> searchBusy{false};   // set by Solve, cleared by the search as its very last act
    std::atomic<bool> abortSearch{false};  // set by Solve, read by the search
    std::atomic<int32_t> goal{0};
    std::atomic<bool> planUpdate{true};
    AtomicPoint hintPoint{kNoPoint};
    AtomicPoint powerupTarget{kNoPoint};

    // Set before the first search, so that tests and benchmarks control time and chance.
    std::function<uint32_t()> tick;          // millisecond tick, wraps
    // The user-interface thread's tick, which times a powerup drag; the
    // program gives its desktop's, which may be simulated. Defaults to tick.
    std::function<uint32_t()> uiTick;
    std::function<uint64_t()> seed;          // seed of one search
    uint32_t timeLimitOverrideMs = 0;        // tools and tests only; 0 keeps the real limits
    // The share of the time limit, in percent, that random playouts have to
    // reach the goal before the nested search takes the rest. 100 plays out
    // the whole time (tools and tests compare the two).
    uint32_t playoutSharePercent = kPlayoutSharePercent;
    static constexpr uint32_t kPlayoutSharePercent = 20;

    // The injected tick and seed, or the defaults below.
    uint32_t Now() const;
    uint32_t UiNow() const { return uiTick ? uiTick() : Now(); }
    uint64_t SearchSeed() const;
};

// The search's time limit in milliseconds.
uint32_t SearchTimeLimit(const SolverState& state);

// The default tick (steady clock, milliseconds, 32-bit wrap) and seed (time in seconds).
uint32_t SystemTick();
uint64_t TimeSeed();

// For tools and tests that must repeat their searches exactly. The seeds of
// successive searches are first + 1, first + 2, ...
void UseSeedSequence(SolverState& state, uint64_t first);
// A clock that counts playouts, playoutsPerMs to the millisecond, so a search
// stops after the same work on every machine and every run.
void UsePlayoutClock(SolverState& state, uint64_t playoutsPerMs);
// Every search stops after `playouts` playouts: the playout clock at one to
// the millisecond, with that many milliseconds to search.
void UsePlayoutLimit(SolverState& state, uint32_t playouts);

}  // namespace zamfor
