/*
 * Picks goals and powerup moves on the slow Board. TargetForSetting and AdjustGoal set the goal
 * that searches stop at. SuperPopSearch looks a few pops ahead for a group of six or more.
 * FindBlocker, RarestColourBalloon and FindDiagonalPair pick powerup targets, which the two Choose
 * functions store in powerupTarget while they swap the move for a powerup button.
 */
#include "solver/Strategy.h"

#include <vector>

#include "board/Snapshot.h"
#include "solver/Board.h"

namespace zamfor {

namespace {
// Neighbours by index; at a row's end these reach into the next row.
constexpr int kBelow = kColumns;
constexpr int kBelowLeft = kColumns - 1;
constexpr int kBelowRight = kColumns + 1;
}  // namespace

// A setting of 0 gives 0, a setting of 1 gives 5, and any other value, negative ones included,
// gives 10.
int32_t TargetForSetting(int32_t numbersolve) {
    switch (numbersolve) {
        case 0: return 0;
        case 1: return 5;
        default: return 10;
    }
}

void AdjustGoal(SolverState& state) {
    const int32_t n = CountBalloons(state.currentBoard);
    if (state.target < state.goal.load() && n > 40) {
        state.goal.store(state.target);
        state.planUpdate.store(true);
    }
    // This test runs after the first one and overrides it. For example, a target of 5 on a
    // 50-balloon board ends with a goal of 0.
    if (state.target >= 5 && n >= 45 && n <= 55) {
        state.goal.store(0);
        state.planUpdate.store(true);
    }
}

namespace {

// depth starts at -1, so the first Search runs at depth 0. A score of 1000 - depth favours the
// shallowest group of six or more, and ties keep the first one found in cell order. For example, a
// six-group reached after one earlier pop scores 999.
struct SuperPop {
    explicit SuperPop(int32_t balloons) : n(balloons) {}
    int32_t n;
    int depth = -1;
    int32_t bestScore = -1000;
    std::vector<int> path, bestPath;

    void Search(Board& board) {
        ++depth;
        const int cells = BoardCells(board);
        for (int i = 0; i < cells; ++i) {
            const int32_t s = GroupSize(board, i, false);
            if (s < 2) continue;
            path.push_back(i);
            if (s >= 6) {
                const int32_t score = 1000 - depth;
                if (score > bestScore) {
                    bestScore = score;
                    bestPath = path;
                }
            } else if (depth < 2 || (depth == 2 && n < 35)) {
                // The pop and collapse go to a copy, so the board stays as it was for the loop's
                // later cells.
                Board copy = board;
                GroupSize(copy, i, true);
                Collapse(copy);
                Search(copy);
            }
            path.pop_back();
        }
        --depth;
    }
};

}  // namespace

Point SuperPopSearch(const Board& board, int32_t n) {
    SuperPop search(n);
    Board work = board;
    search.Search(work);
    if (search.bestPath.empty()) return kNoPoint;
    return board[size_t(search.bestPath[0])].point();
}

// Finds a balloon of another colour lying between two of one colour. The checks are across a row
// (only with an empty cell below-right), down a column and diagonally. The first match in cell
// order returns the point of the balloon in between.
Point FindBlocker(const Board& board) {
    const int cells = BoardCells(board);
    auto colour = [&](int i) { return board[size_t(i)].colour; };
    auto other = [&](int i, int32_t c) { return colour(i) != kEmpty && colour(i) != c; };
    for (int i = 0; i < cells; ++i) {
        const int32_t c = colour(i);
        if (c == kEmpty) continue;
        // The last two tests do not check the row: at a row's end they reach into the next one.
        if (i + 2 < cells && RowOf(i) == RowOf(i + 2) && i + kBelowRight < cells && colour(i + kBelowRight) == kEmpty &&
            colour(i + 2) == c && other(i + 1, c))
            return board[size_t(i + 1)].point();
        if (i + 2 * kBelow < cells && colour(i + 2 * kBelow) == c && other(i + kBelow, c)) return board[size_t(i + kBelow)].point();
        if (i + kBelowRight < cells && colour(i + kBelowRight) == c && other(i + 1, c)) return board[size_t(i + 1)].point();
        if (i >= 1 && i + kBelowLeft < cells && colour(i + kBelowLeft) == c && other(i - 1, c)) return board[size_t(i - 1)].point();
    }
    return kNoPoint;
}

// Because of <=, a later colour wins a tie. With red 3 and blue 3, blue is chosen. With no red and
// no other colour present, the search for red finds nothing and returns kNoPoint.
Point RarestColourBalloon(const Board& board) {
    int32_t chosen = kRed;
    int32_t least = int32_t(board.size());
    if (CountColour(board, kRed) > 0) least = CountColour(board, kRed);
    for (int32_t c : {kBlue, kGreen, kYellow, kPurple}) {
        const int32_t count = CountColour(board, c);
        if (count > 0 && count <= least) {
            chosen = c;
            least = count;
        }
    }
    for (const balloon& b : board)
        if (b.colour == chosen) return b.point();
    return kNoPoint;
}

Point FindDiagonalPair(const Board& board) {
    const int cells = BoardCells(board);
    for (int i = 0; i < cells; ++i) {
        const int32_t c = board[size_t(i)].colour;
        if (c == kEmpty) continue;
        if ((i + kBelowRight < cells && board[size_t(i + kBelowRight)].colour == c) || (i + kBelowLeft < cells && board[size_t(i + kBelowLeft)].colour == c))
            return board[size_t(i)].point();
    }
    return kNoPoint;
}

// The cell's own balloon is counted too. A cell outside the board gives 0.
int32_t ColumnColourCount(const Board& board, int cell) {
    if (cell < 0 || size_t(cell) >= board.size()) return 0;
    const int32_t c = board[size_t(cell)].colour;
    int32_t count = 0;
    for (size_t j = size_t(ColumnOf(cell)); j < board.size(); j += kColumns)
        if (board[j].colour == c) ++count;
    return count;
}

int CellAtPoint(const Board& board, Point p) {
    for (size_t i = 0; i < board.size(); ++i)
        if (board[i].point() == p) return int(i);
    return -1;
}

// If the first powerup replaces move with its button, the second powerup's test applies only when
// that button's point is itself a board cell.
Point ChooseMidGamePowerup(SolverState& state, Point move) {
    Board& board = state.currentBoard;
    if (IsMarked(state.snapshotCopy, FirstPowerup)) {
        const int c = CellAtPoint(board, move);
        if (c >= 0 && GroupSize(board, c, false) >= 2) {
            state.powerupTarget.store(move);
            move = state.firstPowerupButton;
        }
    }
    if (IsMarked(state.snapshotCopy, SecondPowerup) && CellAtPoint(board, move) >= 0) {
        const Point p = FindDiagonalPair(board);
        if (p != kNoPoint && ColumnColourCount(board, CellAtPoint(board, p)) <= 8) {
            state.powerupTarget.store(p);
            move = state.secondPowerupButton;
        }
    }
    return move;
}

// powerupTarget is stored even when it is kNoPoint, which clears any earlier target. The function
// returns false when neither powerup finds a target.
bool ChooseEndGamePowerup(SolverState& state, const std::string& snapshot, const AnchorPoints& points) {
    const Board& board = state.currentBoard;
    auto choose = [&](Point button) {
        state.lastSolvedSnapshot = state.snapshotCopy;
        state.lastSolvedBoard = state.currentBoard;
        state.hintPoint.store(button);
        return true;
    };
    if (IsMarked(snapshot, FirstPowerup) && CountBalloons(board) > 0) {
        Point t = FindBlocker(board);
        state.powerupTarget.store(t);
        if (t == kNoPoint) {
            t = RarestColourBalloon(board);
            state.powerupTarget.store(t);
        }
        if (t != kNoPoint) return choose(points.firstPowerupButton);
    }
    if (IsMarked(snapshot, SecondPowerup) && CountBalloons(board) > 0) {
        const Point t = FindDiagonalPair(board);
        state.powerupTarget.store(t);
        if (t != kNoPoint) return choose(points.secondPowerupButton);
    }
    return false;
}

}  // namespace zamfor
