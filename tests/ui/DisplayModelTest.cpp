/*
 * Checks DisplayModel. SetSolution takes a list of move codes, a hint point, an optional second
 * point and the game's board rectangle, and turns them into marker points. Paint then turns those
 * into a PaintPlan: it reads a snapshot string whose positions, indexed by the same codes, are
 * kSeen or not, and picks either the board picture or a marker picture, the arrows to draw and a
 * blink rhythm. SetSolution must come before the paints it affects, and BlinkPhase exposes the
 * rhythm between calls.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/DisplayModel.h"

namespace zamfor {
namespace {

// A one-code solution that is the hint move, so the first marker comes from the hint point through
// the board picture's shrink.
const std::vector<int32_t> kHint{kHintMoveCode};

// Builds a snapshot in which the given positions read kSeen and every other byte comes from the
// template unchanged.
std::string Marked(std::initializer_list<int> positions) {
    std::string s = SnapshotTemplate();
    for (int p : positions) s[size_t(p)] = kSeen;
    return s;
}

TEST(DisplayModel, TheHintPointIsShrunkWithTheBoardPicture) {
    struct Case {
        Rect picture;
        Point hint;
        Point expected;
    };
    // Every case fits one rule: an axis longer than the 210 x 160 board picture is scaled to that
    // length, truncating, and then offset by (1, 6). In case four the width is 541 and x is 669 -
    // 130 = 539, so 539 * 210 / 541 = 209.2, which truncates to 209, plus 1 is 210. The height is
    // 458, so 456 * 160 / 458 = 159.3, giving 159 + 6 = 165. In the last case 150 * 210 / 301 =
    // 104.6 gives 105, while the 101-pixel height is left unscaled.
    const Case cases[] = {
        {{200, 40, 619, 359}, {300, 140}, {51, 56}},      // 420 x 320: halves, 100 * 0.5 + 1, 100 * 0.5 + 6
        {{200, 40, 619, 359}, {200, 40}, {1, 6}},         // the corner lands on the picture's corner
        {{10, 10, 109, 89}, {60, 50}, {51, 46}},          // smaller than the display: not enlarged
        {{130, 33, 670, 490}, {669, 489}, {210, 165}},    // the game's board area, its last pixel
        {{0, 0, 300, 100}, {150, 50}, {105, 56}},         // only the wide side shrinks
    };
    for (const Case& c : cases) {
        DisplayModel m;
        m.SetSolution(kHint, c.hint, kNoPoint, c.picture);
        EXPECT_EQ(m.MarkerPoints()[0], c.expected) << c.hint.x << "," << c.hint.y;
        // No second point was passed, so the second marker stays empty.
        EXPECT_EQ(m.MarkerPoints()[1], kNoPoint);
    }
}

TEST(DisplayModel, APowerupDragPutsASecondArrowOnItsTarget) {
    DisplayModel m;
    // The hint (620, 120) is 420 pixels right of the picture's left edge, so x = 420 * 0.5 + 1 =
    // 211 and y = 80 * 0.5 + 6 = 46. The target (300, 140) gives (51, 56).
    m.SetSolution(kHint, {620, 120}, {300, 140}, {200, 40, 619, 359});
    EXPECT_EQ(m.MarkerPoints()[0], (Point{211, 46}));
    EXPECT_EQ(m.MarkerPoints()[1], (Point{51, 56}));
    const PaintPlan plan = m.Paint(SnapshotTemplate(), {200, 40, 619, 359}, true);
    // Each arrow sits 12 pixels left of and above its marker: 211 - 12 = 199 and 46 - 12 = 34.
    EXPECT_EQ(plan.arrows, (std::vector<Point>{{199, 34}, {39, 44}}));
}

TEST(DisplayModel, OtherCodesPointAtTheirFixedPlaces) {
    struct Case {
        int code;
        Point expected;
    };
    // These codes ignore both the hint point (500, 500) and the picture, and several of them share
    // (60, 80).
    const Case cases[] = {{PlayAgainButton, {60, 60}}, {BoardButton, {62, 60}}, {BoardPopup, {61, 60}},
                          {ContinueButton, {60, 80}}, {PanelButton, {60, 80}},   {FirstPowerup, {60, 80}}};
    for (const Case& c : cases) {
        DisplayModel m;
        // The hint move comes second, which shows that only the first code chooses the marker.
        m.SetSolution({c.code, kHintMoveCode}, {500, 500}, kNoPoint, {0, 0, 99, 99});
        EXPECT_EQ(m.MarkerPoints()[0], c.expected) << c.code;
    }
    DisplayModel none;
    // An empty solution leaves no marker at all.
    none.SetSolution({}, {500, 500}, kNoPoint, {0, 0, 99, 99});
    EXPECT_EQ(none.MarkerPoints()[0], kNoPoint);
    // A solution consisting only of 175 is rejected with invalid_argument instead of being given a
    // marker.
    EXPECT_THROW(none.SetSolution({175}, kNoPoint, kNoPoint, {}), std::invalid_argument);
}

TEST(DisplayModel, WhichPictureIsShown) {
    using P = PaintPlan::Picture;
    const Rect picture{130, 33, 670, 490};
    struct Case {
        const char* what;
        std::string snapshot;
        std::vector<int32_t> codes;
        P picture;
        int marker;
        Point at;
    };
    // When the snapshot shows the panel button or play again, its marker is painted whatever the
    // solution says. A board button or popup gets its marker only when the solution's code names
    // it, and the board is shown otherwise. A seen powerup never becomes a marker picture.
    const Case cases[] = {
        {"a board", SnapshotTemplate(), kHint, P::Board, -1, {1, 6}},
        {"the panel's button, whatever the solution", Marked({PanelButton}), kHint, P::Marker, PanelButton, {60, 80}},
        {"play again, whatever the solution", Marked({PlayAgainButton}), {BoardButton}, P::Marker, PlayAgainButton, {60, 60}},
        {"the first of two game buttons", Marked({ContinueGameButton, ContinueButton}), kHint, P::Marker, ContinueButton, {60, 80}},
        {"the board button the hint points at", Marked({BoardButton}), {BoardButton}, P::Marker, BoardButton, {62, 60}},
        {"the board button with a balloon hinted", Marked({BoardButton}), kHint, P::Board, -1, {1, 6}},
        {"the popup the hint points at", Marked({BoardPopup}), {BoardPopup}, P::Marker, BoardPopup, {61, 60}},
        {"a powerup marker is never a picture", Marked({FirstPowerup}), {FirstPowerup}, P::Board, -1, {1, 6}},
    };
    for (const Case& c : cases) {
        DisplayModel m;
        m.SetSolution(c.codes, {300, 200}, kNoPoint, picture);
        const PaintPlan plan = m.Paint(c.snapshot, picture, true);
        EXPECT_EQ(plan.picture, c.picture) << c.what;
        EXPECT_EQ(plan.marker, c.marker) << c.what;
        EXPECT_EQ(plan.at, c.at) << c.what;
        // The board picture is always 210 x 160, the size the shrink rule in the first test fits.
        if (plan.picture == P::Board) {
            EXPECT_EQ(plan.width, 210) << c.what;
            EXPECT_EQ(plan.height, 160) << c.what;
        }
    }
}

TEST(DisplayModel, TheBoardButtonsArrowSitsOnItsImage) {
    DisplayModel m;
    m.SetSolution({BoardButton}, kNoPoint, kNoPoint, {});
    // The marker at (62, 60), minus 12 on each axis, gives the arrow at (50, 48), even with no
    // hint point and an empty picture.
    EXPECT_EQ(m.Paint(Marked({BoardButton}), {}, false).arrows, (std::vector<Point>{{50, 48}}));
}

TEST(DisplayModel, TheSkinAloneUntilASnapshotComes) {
    DisplayModel m;
    m.SetSolution(kHint, {10, 10}, kNoPoint, {0, 0, 99, 99});
    // An empty snapshot gives the default plan, that is, the skin alone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.Paint("", {0, 0, 99, 99}, true), PaintPlan{});
    // Those paints did not count: the arrow is still fresh.
    EXPECT_EQ(m.Paint(SnapshotTemplate(), {0, 0, 99, 99}, true).arrows.size(), 1u);
}

TEST(DisplayModel, AShortSnapshotIsACallersError) {
    DisplayModel m;
    // A snapshot shorter than the template, here 150 bytes, throws invalid_argument.
    EXPECT_THROW(m.Paint(std::string(150, kNotSeen), {}, true), std::invalid_argument);
}

// Which of ten paints after a SetSolution show the arrow.
std::string ArrowPaints(bool alwaysHint) {
    DisplayModel m;
    m.SetSolution(kHint, {50, 50}, kNoPoint, {0, 0, 99, 99});
    std::string shown;
    // 'A' marks a paint that has an arrow and '.' one that has none; all ten paints use the same
    // solution and the same snapshot.
    for (int i = 0; i < 10; ++i) shown += m.Paint(SnapshotTemplate(), {0, 0, 99, 99}, alwaysHint).arrows.empty() ? '.' : 'A';
    return shown;
}

TEST(DisplayModel, TheArrowBlinksFourTimesWithHintsOnAndShowsOnceWithoutThem) {
    // With hints on, the arrow shows on paints one, three, five and seven and then stays off; with
    // hints off, only the first paint has it.
    EXPECT_EQ(ArrowPaints(true), "A.A.A.A...");
    EXPECT_EQ(ArrowPaints(false), "A.........");
}

TEST(DisplayModel, TheSameSolutionKeepsTheRhythmAndANewOneRestartsIt) {
    const Rect picture{0, 0, 99, 99};
    DisplayModel m;
    m.SetSolution(kHint, {50, 50}, kNoPoint, picture);
    m.Paint(SnapshotTemplate(), picture, true);  // shown; the next paint is a dark one
    // Repeating an identical solution does not restart the rhythm, so the phase left by the shown
    // paint carries over.
    m.SetSolution(kHint, {50, 50}, kNoPoint, picture);
    EXPECT_TRUE(m.BlinkPhase());
    EXPECT_TRUE(m.Paint(SnapshotTemplate(), picture, true).arrows.empty());

    m.SetSolution(kHint, {50, 50}, kNoPoint, picture);
    EXPECT_FALSE(m.BlinkPhase());  // the dark paint flipped it back
    m.Paint(SnapshotTemplate(), picture, true);
    // A hint point that has moved makes a new solution, so the phase resets and the next paint
    // shows the arrow again.
    m.SetSolution(kHint, {60, 50}, kNoPoint, picture);
    EXPECT_FALSE(m.BlinkPhase());
    EXPECT_EQ(m.Paint(SnapshotTemplate(), picture, true).arrows.size(), 1u);
}

}  // namespace
}  // namespace zamfor
