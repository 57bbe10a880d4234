#include "imaging/Blobs.h"

#include <algorithm>

#include "platform/Geometry.h"

namespace zamfor {
namespace {

constexpr int kNeighbourX[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int kNeighbourY[8] = {0, 0, 1, -1, 1, 1, -1, -1};

bool IsColour(const uint8_t* p, uint8_t b, uint8_t g, uint8_t r) { return p[0] == b && p[1] == g && p[2] == r; }

// One run of the fill. It behaves exactly like the recursive fill (same
// visiting order, same depth count, same box) but keeps its frames on the
// heap, so a 7000-deep fill cannot overflow the thread's stack.
class BlobFill {
public:
    BlobFill(PixelImage& image, ColorRef colour, int32_t maxWidth, int32_t maxHeight, bool diagonal)
        : image_(image), b_(BlueOf(colour)), g_(GreenOf(colour)), r_(RedOf(colour)),
          maxW_(maxWidth), maxH_(maxHeight), neighbours_(diagonal ? 8 : 4) {}

    // Fills from (x, y); box starts as that pixel. Restores the picture after.
    Rect Run(int32_t x, int32_t y) {
        box_ = Rect{x, y, x, y};
        visited_.clear();
        Enter(x, y);
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            if (top.next == neighbours_) {
                stack_.pop_back();
                continue;
            }
            const int n = top.next++;
            Enter(top.x + kNeighbourX[n], top.y + kNeighbourY[n]);
        }
        for (const Point& p : visited_) {
            uint8_t* px = image_.Row(p.y) + 3 * p.x;
            px[0] = b_;
            px[1] = g_;
            px[2] = r_;
        }
        return box_;
    }

private:
    struct Frame {
        int32_t x, y;
        int next;
    };

    // One call of the fill: returns at once or leaves a frame that visits
    // the neighbours.
    void Enter(int32_t x, int32_t y) {
        const size_t depth = stack_.size() + 1;
        if (!image_.Contains(x, y)) {
            box_ = Rect{-maxW_, -maxH_, maxW_, maxH_};
            return;
        }
        uint8_t* px = image_.Row(y) + 3 * x;
        if (!IsColour(px, b_, g_, r_)) return;
        box_ = Rect{std::min(box_.left, x), std::min(box_.top, y), std::max(box_.right, x),
                    std::max(box_.bottom, y)};
        if (box_.right - box_.left > maxW_ || box_.bottom - box_.top > maxH_ ||
            depth > size_t(kBlobFillDepthLimit)) {
            return;
        }
        visited_.push_back(Point{x, y});
        px[0] = uint8_t(px[0] + 1);
        px[1] = uint8_t(px[1] + 1);
        px[2] = uint8_t(px[2] + 1);
        stack_.push_back(Frame{x, y, 0});
    }

    PixelImage& image_;
    uint8_t b_, g_, r_;
    int32_t maxW_, maxH_;
    int neighbours_;
    Rect box_;
    std::vector<Point> visited_;
    std::vector<Frame> stack_;
};

bool InsideAny(const std::vector<Rect>& rects, int32_t x, int32_t y) {
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return PointInRect(r, {x, y}); });
}

}  // namespace

void FindColourBlobs(const PixelImage& image, ColorRef colour, int32_t minWidth, int32_t minHeight,
                     int32_t maxWidth, int32_t maxHeight, std::vector<Rect>& rects, int32_t maxCount,
                     bool diagonal) {
    // The fill marks pixels; the caller's picture stays as it is.
    FindColourBlobs(PixelImage(image), colour, minWidth, minHeight, maxWidth, maxHeight, rects, maxCount, diagonal);
}

void FindColourBlobs(PixelImage&& work, ColorRef colour, int32_t minWidth, int32_t minHeight, int32_t maxWidth,
                     int32_t maxHeight, std::vector<Rect>& rects, int32_t maxCount, bool diagonal) {
    BlobFill fill(work, colour, maxWidth, maxHeight, diagonal);
    const uint8_t b = BlueOf(colour), g = GreenOf(colour), r = RedOf(colour);
    bool armed = false;
    for (int32_t y = 0; y < work.Height(); ++y) {
        for (int32_t x = 0; x < work.Width(); ++x) {
            if (!IsColour(work.Row(y) + 3 * x, b, g, r)) {
                armed = true;
                continue;
            }
            if (!armed) continue;  // the rest of a run
            armed = false;
            if (InsideAny(rects, x, y)) continue;
            const Rect box = fill.Run(x, y);
            const bool single = box == Rect{x, y, x, y};
            const int32_t bw = box.right - box.left, bh = box.bottom - box.top;
            if (single || bw > maxWidth || bh > maxHeight || bh < minHeight || bw < minWidth) continue;
            rects.push_back(box);
            if (maxCount != 0 && int32_t(rects.size()) > maxCount) return;
        }
    }
}

}  // namespace zamfor
