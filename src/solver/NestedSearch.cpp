#include "solver/NestedSearch.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace zamfor {

namespace {

// Level 2 sees far enough for most boards that chance leaves short; a level
// 2 search that ends without the goal is followed by level 3 searches, which
// start from the best line so far and so can only better it.
constexpr int kFirstLevel = 2;
constexpr int kLastLevel = 3;

// A complete playout from the search's board.
struct Line {
    int32_t left = kCells + 1;  // worse than any playout
    std::vector<int> moves;
};

class Nested {
public:
    // Each level keeps its own line, so that no frame holds one that moves.
    Nested(SearchProgress& progress, Rng& rng) : progress_(progress), rng_(rng), lines_(kLastLevel + 1) {
        path_.reserve(kCells);
        playout_.reserve(kCells);
    }

    // The level-`level` search from `position`, reached by path_ from the
    // search's board; `best` starts as the best line known through it and
    // ends as the best found. False when the whole search is over or aborted.
    bool Search(const FastBoard& position, int level, Line& best) {
        const size_t depth = path_.size();
        FastBoard here = position;
        FastBoard::MoveList moves;
        for (;;) {
            const int count = here.Moves(moves);
            if (count == 0) break;
            // 1. Every move, followed by the search a level below.
            for (int i = 0; i < count; ++i) {
                FastBoard next = here;
                next.Pop(moves[i].group);
                path_.push_back(moves[i].cell);
                const bool go = level <= 1 ? Playout(next, best) : Below(next, level - 1, best);
                path_.pop_back();
                if (!go) return false;
            }
            // 2. One step along the best line.
            Bits group;
            const int cell = best.moves[path_.size()];
            [[maybe_unused]] const bool poppable = here.GroupAt(cell, group);
            assert(poppable);
            here.Pop(group);
            path_.push_back(cell);
        }
        // A position without a move is its own playout.
        const bool go = best.moves.size() >= path_.size() || Playout(here, best);
        path_.resize(depth);
        return go;
    }

    // The search ended with an answer (rather than an abort).
    bool Over() const { return over_; }

private:
    bool Below(const FastBoard& position, int level, Line& best) {
        Line& found = lines_.at(size_t(level));
        found.left = kCells + 1;
        found.moves.clear();
        if (!Search(position, level, found)) return false;
        if (found.left < best.left) {
            best.left = found.left;
            best.moves = found.moves;
        }
        return true;
    }

    // One random playout from `position`, offered to the search.
    bool Playout(FastBoard position, Line& best) {
        playout_ = path_;
        if (!position.PlayOut(rng_, playout_, progress_.State().abortSearch)) return false;
        const int32_t left = position.Count();
        if (progress_.Offer(playout_, left)) {
            over_ = true;
            return false;
        }
        if (left < best.left) {
            best.left = left;
            best.moves = playout_;
        }
        return true;
    }

    SearchProgress& progress_;
    Rng& rng_;
    std::vector<int> path_;     // moves from the search's board to the position in hand
    std::vector<int> playout_;  // the playout in hand
    std::vector<Line> lines_;   // the best line of each level below the top, reused
    bool over_ = false;
};

}  // namespace

bool NestedSearch(SearchProgress& progress, const FastBoard& board, Rng& rng) {
    progress.StartNested();
    Nested nested(progress, rng);
    for (int level = kFirstLevel;; level = std::min(level + 1, kLastLevel)) {
        Line best{progress.Best(), progress.BestMoves()};
        if (!nested.Search(board, level, best)) return nested.Over();
    }
}

}  // namespace zamfor
