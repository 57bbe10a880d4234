// What the board display draws, decided without a window: which picture (a
// game button's captured image or the shrunken board), where the hint arrow
// goes for a move code, and the arrow's blinking. ZamforDisplay carries a
// PaintPlan out with GDI.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/Snapshot.h"
#include "platform/Types.h"

namespace zamfor {

// Where the board picture goes in the display and how large it may get.
inline constexpr Point kBoardPictureAt{1, 6};
inline constexpr int32_t kBoardPictureMaxWidth = 210;
inline constexpr int32_t kBoardPictureMaxHeight = 160;
// The arrow bitmap is 23 x 23; its tip is 12 pixels right of and below its corner.
inline constexpr int32_t kArrowHalf = 12;
inline constexpr int kMarkerPointCount = 5;

struct PaintPlan {
    enum class Picture { None, Marker, Board };
    Picture picture = Picture::None;
    int marker = -1;          // the markerImages slot, for Picture::Marker
    Point at{0, 0};           // the picture's top-left corner
    int32_t width = 0;        // the board picture's drawn size, for Picture::Board
    int32_t height = 0;
    std::vector<Point> arrows;  // the arrow bitmap's top-left corners

    friend bool operator==(const PaintPlan&, const PaintPlan&) = default;
};

class DisplayModel {
public:
    DisplayModel();

    // The display point of each move code.
    static Point CodePosition(int code);

    // A new solution: only its first code counts. hint, target and
    // pictureRect are the solver's and the reader's values of the moment.
    void SetSolution(const std::vector<int32_t>& codes, Point hint, Point target, const Rect& pictureRect);

    // One paint: what to draw over the skin, advancing the blinking. An empty
    // snapshot shows the skin alone.
    PaintPlan Paint(const std::string& snapshot, const Rect& pictureRect, bool alwaysHint);

    const std::array<Point, kMarkerPointCount>& MarkerPoints() const { return markerPoints_; }
    bool BlinkPhase() const { return blinkPhase_; }

private:
    std::array<Point, kMarkerPointCount> markerPoints_;
    std::array<Point, kMarkerPointCount> previousPoints_;
    bool blinkPhase_ = false;
    uint32_t paintCount_ = 0;
};

// The board picture's drawn size: never enlarged, shrunk to fit the display.
int32_t PictureWidth(const Rect& pictureRect);
int32_t PictureHeight(const Rect& pictureRect);

}  // namespace zamfor
