// The board snapshot: what one look at the game screen leaves behind for the
// solver, the display and the play routine.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/Geometry.h"
#include "platform/Types.h"
#include "board/Balloon.h"

namespace zamfor {

inline constexpr int kSnapshotLength = 175;
inline constexpr char kSeen = 'X';
inline constexpr char kNotSeen = '.';

// Marker positions of the snapshot string (150..174); each is also the index
// of its rectangle in the rectangle table.
enum MarkerPosition : int {
    ContinueButton = 151,
    PanelButton = 152,
    PlayAgainSearchRect = 153,  // holds the Play Again rectangle, copied into 159
    ContinueGameButton = 154,
    PlayAgainButton = 159,
    BoardButton = 160,
    BoardPopup = 164,
    SecondPowerup = 166,
    FirstPowerup = 171,
};

// The move code "act on hintPoint".
inline constexpr int32_t kHintMoveCode = 174;
// Move codes 150..159 are game buttons that outrank everything else.
inline constexpr int kFirstButtonCode = 150;
inline constexpr int kLastButtonCode = 159;

enum ScreenState : int32_t {
    NoScreen = 0,
    PanelScreen = 1,
    PlayAgainScreen = 2,
    BoardScreen = 3,
    IconOnlyScreen = 7,
    UnknownScreen = 8,
};

inline std::string SnapshotTemplate() { return std::string(kSnapshotLength, kNotSeen); }

// Reading past the string is a programming error, not a "not seen".
inline bool IsMarked(const std::string& snapshot, int position) {
    if (position < 0 || size_t(position) >= snapshot.size())
        throw std::invalid_argument("snapshot position out of range");
    return snapshot[size_t(position)] == kSeen;
}

struct MarkerSearch {
    int position;
    Rect fromAnchor;  // search rectangle relative to the anchor
};

// Where each marker is searched, relative to the anchor (ax, ay).
inline constexpr std::array<MarkerSearch, 8> kMarkerSearchRects{{
    {ContinueButton, {-553, 290, -235, 511}},
    {PanelButton, {125, -55, 196, -23}},
    {PlayAgainSearchRect, {183, -4, 323, 34}},
    {ContinueGameButton, {-609, -60, -183, 183}},
    {BoardButton, {-455, -199, -381, -166}},
    {BoardPopup, {-486, -195, -371, -163}},
    {SecondPowerup, {69, -129, 102, -81}},
    {FirstPowerup, {60, -192, 104, -147}},
}};

// The points the solver and the play routine take from the anchor.
struct AnchorPoints {
    Point firstPowerupButton;   // centre of the FirstPowerup rectangle
    Point secondPowerupButton;  // centre of the SecondPowerup rectangle
    Point fallbackPoint;        // offered when no balloon can be
    Point parkingPoint;         // where the mouse rests after a hint click
};

constexpr AnchorPoints PointsFromAnchor(Point a) {
    return AnchorPoints{{a.x + 82, a.y - 169}, {a.x + 86, a.y - 105}, {a.x - 196, a.y - 475}, {a.x - 410, a.y - 14}};
}

using RectTable = std::array<Rect, kSnapshotLength>;

// The table's unused entry. It has no width, so nothing is ever clicked in it.
inline constexpr Rect kEmptyRect{0, 10, 0, 10};
constexpr bool IsEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }

inline RectTable EmptyRectTable() {
    RectTable table;
    table.fill(kEmptyRect);
    return table;
}

// All entries empty except the marker search rectangles.
inline RectTable RectTableFromAnchor(Point anchor) {
    RectTable table = EmptyRectTable();
    for (const MarkerSearch& m : kMarkerSearchRects) table[size_t(m.position)] = OffsetRectXY(m.fromAnchor, anchor.x, anchor.y);
    return table;
}

// The parts of the snapshot other than the string, as GameScreen keeps them.
struct BoardSnapshot {
    Board balloons;                    // 0 or 150 records, row-major
    RectTable rects = EmptyRectTable();
    AnchorPoints points{kNoPoint, kNoPoint, kNoPoint, kNoPoint};
    Point anchor{0, 0};
    ScreenState screenState = NoScreen;
    int32_t perfectClear = 0;          // 750 after a read of a cleared board

    // Sets the rectangle table and the points from a newly found anchor.
    void SetAnchor(Point a) {
        anchor = a;
        rects = RectTableFromAnchor(a);
        points = PointsFromAnchor(a);
    }
};

inline constexpr int32_t kPerfectClearMark = 750;

}  // namespace zamfor
