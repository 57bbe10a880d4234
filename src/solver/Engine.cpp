#include "solver/Engine.h"

#include <stdexcept>
#include <system_error>
#include <thread>

#include "solver/Board.h"
#include "solver/Search.h"
#include "solver/Strategy.h"

namespace zamfor {

Engine::Engine(const BoardSnapshot& game, const Settings& settings)
    : game_(game), settings_(settings), state_(std::make_unique<SolverState>()) {}

Engine::~Engine() {
    state_->abortSearch.store(true);
    WaitForSearch();
}

void Engine::WaitForSearch() const {
    while (state_->searchBusy.load(std::memory_order_acquire)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool Engine::StartDetachedThread(SolverState& state, const Settings& settings) {
    try {
        std::thread([&state, &settings] { SearchThread(state, settings); }).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

int Engine::SearchThread(SolverState& state, const Settings& settings) {
    // 1. Nothing found yet.
    state.superPopChosen.store(false);
    Point move = kNoPoint;
    Board& board = state.currentBoard;
    const int32_t n = CountBalloons(board);
    // 2. A short look for a super pop first, when asked for.
    if (settings.bsuperpops.load()) move = SuperPopSearch(board, n);
    // 3. Otherwise the random playouts.
    if (move == kNoPoint) move = RandomPlayoutSearch(state, board);
    // 4. Spend a powerup on it, when asked for.
    if (move != kNoPoint && settings.alwayspow.load()) move = ChooseMidGamePowerup(state, move);
    // 5. A group of 6 or more makes the game wait longer after the click.
    if (move != kNoPoint) {
        const int c = CellAtPoint(board, move);
        if (c >= 0 && GroupSize(board, c, false) >= 6) state.superPopChosen.store(true);
    }
    // 6. Hand the answer over; clearing searchBusy is the very last act.
    state.hintPoint.store(move);
    state.searchBusy.store(false, std::memory_order_release);
    return 0;
}

std::vector<int32_t> Engine::Solve(std::string snapshot) {
    if (snapshot.size() <= size_t(FirstPowerup)) throw std::invalid_argument("snapshot string too short");
    SolverState& s = *state_;
    const bool busy = s.searchBusy.load(std::memory_order_acquire);

    // 1. Take the game's board while no search works on it.
    if (!busy) {
        s.snapshotCopy = snapshot;
        s.currentBoard = game_.balloons;
        s.target = TargetForSetting(settings_.numbersolve.load());
        s.firstPowerupButton = game_.points.firstPowerupButton;
        s.secondPowerupButton = game_.points.secondPowerupButton;
    }
    // 2. The first call aims at the target.
    if (s.firstSolve) {
        s.firstSolve = false;
        s.goal.store(s.target);
    }
    // 3. Has anything changed since the last search?
    bool changed = s.lastSolvedSnapshot != s.snapshotCopy;
    if (s.clearLastSolved) {
        s.lastSolvedBoard.clear();
        s.clearLastSolved = false;
    }
    changed = changed || BoardsDiffer(s.currentBoard, s.lastSolvedBoard);
    if (s.optionsChanged) {
        changed = true;
        s.optionsChanged = false;
    }
    // 4. The game moved on under a running search.
    if (BoardsDiffer(s.currentBoard, game_.balloons)) s.abortSearch.store(true);
    // 5. A game button outranks everything.
    for (int i = kFirstButtonCode; i <= kLastButtonCode; ++i) {
        if (!IsMarked(snapshot, i)) continue;
        s.abortSearch.store(true);
        s.goal.store(s.target);
        s.planUpdate.store(true);
        s.lastSolvedSnapshot.clear();
        return {i};
    }
    // 6. At the end of a game, spend what powerups are left.
    if ((IsMarked(snapshot, BoardButton) || IsMarked(snapshot, BoardPopup)) && ChooseEndGamePowerup(s, snapshot, game_.points))
        return {kHintMoveCode};
    // 7. Goal adjustment.
    AdjustGoal(s);
    // 8. Start a search for a changed board.
    if (!s.searchBusy.load(std::memory_order_acquire) && changed) {
        s.lastSolvedSnapshot = s.snapshotCopy;
        s.lastSolvedBoard = s.currentBoard;
        s.hintPoint.store(kNoPoint);
        s.powerupTarget.store(kNoPoint);
        s.abortSearch.store(false);
        s.searchBusy.store(true);
        if (!startThread_(s, settings_)) s.searchBusy.store(false);
    }
    const bool searching = s.searchBusy.load(std::memory_order_acquire);
    // 9. An answer is ready.
    const Point hint = s.hintPoint.load();
    if (hint.x >= 0 && hint.y >= 0) return {kHintMoveCode};
    // 10, 11. The game's own panel and button, unless a powerup or search is under way.
    if (IsMarked(snapshot, BoardPopup) && !s.powerupInProgress && !searching) return {BoardPopup};
    if (IsMarked(snapshot, BoardButton) && !s.powerupInProgress && !searching) return {BoardButton};
    // 12. Make the next call search again.
    if (!searching) s.lastSolvedBoard.clear();
    // 13. A powerup drag is over after 1.5 s.
    if (s.powerupInProgress && uint32_t(s.UiNow() - s.powerupStartTick) > 1500) s.powerupInProgress = false;
    // 14, 15. Still thinking, or an odd hint: nothing to do now.
    if (searching) return {};
    if (hint != kNoPoint) return {};
    // 16. Fallback: the lowest balloon above the last row. A board without a
    // single balloon (cleared, read empty) gets no click at all: there is
    // nothing to pop, and a point handed out here would be clicked again and
    // again ahead of the board button that ends the game.
    const Board& board = s.currentBoard;
    if (CountBalloons(board) == 0) return {};
    Point fallback = game_.points.fallbackPoint;
    int32_t bestY = 0;
    bool found = false;
    for (size_t i = 0; i < board.size() && i < size_t(kLastRowStart); ++i) {
        const balloon& b = board[i];
        if (b.colour == kEmpty || b.colour == kUnpoppable) continue;
        if (!found || b.y > bestY) {
            found = true;
            bestY = b.y;
            fallback = b.point();
        }
    }
    s.hintPoint.store(fallback);
    return {kHintMoveCode};
}

}  // namespace zamfor
