// The solver: turns a board snapshot into move codes, searching in the
// background whenever the board has changed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/Snapshot.h"
#include "settings/Settings.h"
#include "solver/SolverState.h"

namespace zamfor {

class Engine {
public:
    // `game` is GameScreen's snapshot (its balloon list and points);
    // `settings` the process-wide settings. Both must outlive the Engine.
    Engine(const BoardSnapshot& game, const Settings& settings);
    // Asks a running search to stop and waits for it, so that no thread
    // outlives the state it works on.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Move codes for the snapshot string (175 characters); never waits.
    // Throws std::invalid_argument for a string too short to read.
    std::vector<int32_t> Solve(std::string snapshot);

    SolverState& State() { return *state_; }
    const SolverState& State() const { return *state_; }

    // The body of the search thread.
    static int SearchThread(SolverState& state, const Settings& settings);

    // For tests and tools: blocks until no search runs.
    void WaitForSearch() const;

    // Starts SearchThread in the background; false if the thread cannot be
    // created. Replaceable, so that tests can run the search in place or fail.
    using ThreadStarter = std::function<bool(SolverState&, const Settings&)>;
    void SetThreadStarter(ThreadStarter starter) { startThread_ = std::move(starter); }
    static bool StartDetachedThread(SolverState& state, const Settings& settings);

private:

    const BoardSnapshot& game_;
    const Settings& settings_;
    std::unique_ptr<SolverState> state_;
    ThreadStarter startThread_ = &StartDetachedThread;
};

}  // namespace zamfor
