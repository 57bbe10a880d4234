#include "ui/DisplayModel.h"

#include <algorithm>
#include <stdexcept>

namespace zamfor {
namespace {

// Paints that a held-on arrow survives (it is gone from the seventh).
constexpr uint32_t kArrowPaints = 5;

// A picture rectangle with no extent keeps its points unscaled.
double Scale(int32_t extent, int32_t limit) { return extent > 0 ? double(std::min(extent, limit)) / extent : 1.0; }

}  // namespace

DisplayModel::DisplayModel() {
    markerPoints_.fill(kNoPoint);
    previousPoints_.fill(kNoPoint);
}

Point DisplayModel::CodePosition(int code) {
    if (code < 0 || code >= kSnapshotLength) throw std::invalid_argument("move code out of range");
    // Game buttons that are shown as their own image sit over the picture's middle.
    switch (code) {
    case PlayAgainButton: return {60, 60};
    case BoardButton: return {62, 60};
    case BoardPopup: return {61, 60};
    default: return {60, 80};
    }
}

int32_t PictureWidth(const Rect& r) { return std::min(r.Width(), kBoardPictureMaxWidth); }
int32_t PictureHeight(const Rect& r) { return std::min(r.Height(), kBoardPictureMaxHeight); }

void DisplayModel::SetSolution(const std::vector<int32_t>& codes, Point hint, Point target, const Rect& r) {
    paintCount_ = 0;
    markerPoints_.fill(kNoPoint);
    if (!codes.empty()) {
        const int32_t c = codes.front();
        if (c == kHintMoveCode) {
            const double sx = Scale(r.Width(), kBoardPictureMaxWidth);
            const double sy = Scale(r.Height(), kBoardPictureMaxHeight);
            const auto map = [&](Point p) {
                return Point{int32_t((p.x - r.left) * sx + kBoardPictureAt.x),
                             int32_t((p.y - r.top) * sy + kBoardPictureAt.y)};
            };
            markerPoints_[0] = map(hint);
            if (target != kNoPoint) markerPoints_[1] = map(target);
        } else {
            markerPoints_[0] = CodePosition(c);
        }
    }
    // A moved arrow starts visible; the same one keeps its rhythm.
    if (markerPoints_ != previousPoints_) blinkPhase_ = false;
    previousPoints_ = markerPoints_;
}

PaintPlan DisplayModel::Paint(const std::string& snapshot, const Rect& r, bool alwaysHint) {
    PaintPlan plan;
    if (snapshot.empty()) return plan;

    // 1. A game button that is to be pressed hides the board.
    for (int j = kFirstButtonCode; j <= kLastButtonCode && plan.picture == PaintPlan::Picture::None; ++j)
        if (IsMarked(snapshot, j)) plan = PaintPlan{PaintPlan::Picture::Marker, j, CodePosition(j), 0, 0, {}};
    // 2. So does a button on the board screen, when the hint points at it.
    for (int j = PlayAgainButton; j <= BoardPopup && plan.picture == PaintPlan::Picture::None; ++j)
        if (IsMarked(snapshot, j) && markerPoints_[0] == CodePosition(j))
            plan = PaintPlan{PaintPlan::Picture::Marker, j, CodePosition(j), 0, 0, {}};
    // 3. Otherwise the board itself.
    if (plan.picture == PaintPlan::Picture::None)
        plan = PaintPlan{PaintPlan::Picture::Board, -1, kBoardPictureAt, PictureWidth(r), PictureHeight(r), {}};

    // 4. The arrows: every other paint while hints stay on, else once.
    for (Point& p : markerPoints_) {
        if (p.x < 0 || p.y < 0) continue;
        if (!(blinkPhase_ && alwaysHint)) plan.arrows.push_back(Point{p.x - kArrowHalf, p.y - kArrowHalf});
        if (paintCount_ > kArrowPaints || !alwaysHint) p = kNoPoint;
    }
    ++paintCount_;
    blinkPhase_ = !blinkPhase_;
    return plan;
}

}  // namespace zamfor
