// What the play controller shows: the status panes and the board display.
// The main window binds these to its controls; tests bind them to recorders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace zamfor {

// The skinned dialog's six text panes and the AutoPlay button's look.
class StatusPanes {
public:
    virtual void SetPaneText(int pane, const std::string& text, bool redraw) = 0;
    // On: the AutoPlay button shows Stop; Show Hint and Play Hint are disabled.
    virtual void SetAutoPlayLook(bool on) = 0;

protected:
    ~StatusPanes() = default;
};

// The board picture with the hint arrow.
class BoardDisplay {
public:
    // A new snapshot string to draw (the picture and points come with the
    // program's BoardSnapshot).
    virtual void SetBoard(const std::string& snapshot) = 0;
    // The first code of the sequence is shown as the hint.
    virtual void SetSolution(const std::vector<int32_t>& moves) = 0;

protected:
    ~BoardDisplay() = default;
};

// The solver as the controller uses it: solve, poll, read the answer.
class MoveSolver {
public:
    // Move codes for the snapshot; returns at once, maybe with a search running.
    virtual std::vector<int32_t> Solve(const std::string& snapshot) = 0;
    virtual bool SearchBusy() const = 0;
    virtual Point HintPoint() const = 0;
    // The next board is searched afresh.
    virtual void ClearLastSolved() = 0;

protected:
    ~MoveSolver() = default;
};

// Pane numbers.
inline constexpr int kStatusPane = 0;
inline constexpr int kElapsedPane = 1;
inline constexpr int kGamesPane = 2;
inline constexpr int kReportPane = 3;
inline constexpr int kPerfectPane = 5;
inline constexpr int kPaneCount = 6;

// Controls and commands of the main window that the controller answers.
inline constexpr uint16_t kAutoPlayButton = 1003;
inline constexpr uint16_t kShowHintButton = 1004;
inline constexpr uint16_t kPlayHintButton = 1005;

// The controller's window timers.
enum ControllerTimer : uintptr_t {
    TrayTimer = 103,
    MonitorTimer = 104,
    AutoPlayTimer = 105,
    PlayTimeTimer = 106,
    ElapsedTimer = 107,
    ElapsedDelayTimer = 108,
    ForegroundTimer = 109,
    HintWaitTimer = 110,
    MoveWaitTimer = 112,
};

}  // namespace zamfor
