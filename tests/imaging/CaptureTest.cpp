#include <gtest/gtest.h>

#include <set>

#include "imaging/ImageOps.h"
#include "imaging/Imaging.h"
#include "platform/sim/SimDesktop.h"

namespace zamfor {
namespace {

// Each pixel shows its own screen position, plus a generation number that
// lets a test change the whole picture.
class Gradient : public SimWindow {
public:
    void Paint(WindowCanvas& c) override {
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x)
                c.SetPixel(x, y, Rgb(uint8_t(x + c.Origin().x), uint8_t(y + c.Origin().y), uint8_t(generation)));
    }
    int generation = 0;
};

struct CaptureFixture : ::testing::Test {
    SimDesktop desktop{1280, 1024};
    Imaging imaging{desktop};
    std::shared_ptr<Gradient> game = std::make_shared<Gradient>();
    WindowId window = 0;

    void SetUp() override {
        SimWindowSpec desc;
        desc.className = "Chrome_WidgetWin_1";
        desc.title = "Game";
        desc.rect = WindowRect{100, 200, 900, 800};
        window = desktop.CreateSimWindow(desc, game);
    }
};

TEST_F(CaptureFixture, SnapshotIsOneColumnAndRowLargerThanTheWindowAndStartsAtItsCorner) {
    ASSERT_TRUE(imaging.TakeWindowSnapshot(window));
    EXPECT_EQ(imaging.WindowSnapshot().Width(), 801);
    EXPECT_EQ(imaging.WindowSnapshot().Height(), 601);
    PixelImage out;
    ASSERT_TRUE(imaging.CaptureWindowRect(window, Rect{0, 0, 0, 0}, out));
    EXPECT_EQ(out.Width(), 1);
    EXPECT_EQ(out.Height(), 1);
    EXPECT_EQ(out.GetPixel(0, 0), Rgb(100, 200, 0));  // screen point (100, 200)
    // The extra column shows what lies right of the window: the desktop.
    EXPECT_EQ(imaging.WindowSnapshot().GetPixel(800, 10), Rgb(0, 128, 128));
}

// At another scale the snapshot is the page brought back from the window's
// capture on the page's grid, whatever parts are looked at first and in
// whatever order; it reaches as far as the window does, and its last column
// and row (where the phases' and the icon's search areas end) are the
// window's, not black.
TEST_F(CaptureFixture, AtAnotherScaleTheSnapshotIsThePageAsFarAsTheWindowReaches) {
    const PageGrid grids[] = {{1.5, {0, 0}}, {1.5, {1, 0.5}}, {1.25, {0.75, 1}}, {2.0, {1, 1}}, {1.75, {1.5, 0}}};
    for (const PageGrid& grid : grids) {
        SCOPED_TRACE("scale " + std::to_string(grid.scale) + ", grid at " + std::to_string(grid.origin.x) + ", " +
                     std::to_string(grid.origin.y));
        WindowRect r;
        desktop.GetWindowRect(window, r);
        PixelImage screen;
        ASSERT_TRUE(desktop.CaptureScreen(AsInclusive(r), screen));
        const PixelImage page = ResampleArea(screen, grid.scale, grid.origin);
        const int32_t right = PageExtent(r.Width(), grid.scale, grid.origin.x);
        const int32_t bottom = PageExtent(r.Height(), grid.scale, grid.origin.y);
        EXPECT_EQ(page.Width(), right + 1);
        EXPECT_EQ(page.Height(), bottom + 1);

        ASSERT_TRUE(imaging.TakeWindowSnapshot(window, grid));
        for (const Rect& part : {Rect{10, 10, 30, 20}, Rect{right - 60, 70, right, 375}, Rect{-5, 5, 12, 40}}) {
            PixelImage seen, expected;
            ASSERT_TRUE(imaging.CaptureWindowRect(window, part, seen));
            CropBitmap(page, part, expected);
            EXPECT_EQ(seen, expected);
        }
        EXPECT_EQ(imaging.WindowSnapshot(), page);
        for (int32_t y = 0; y <= bottom; ++y) EXPECT_NE(page.GetPixel(right, y), 0u) << "row " << y;
        for (int32_t x = 0; x <= right; ++x) EXPECT_NE(page.GetPixel(x, bottom), 0u) << "column " << x;
        // Looked at later, a part of the snapshot is that part of the page.
        const PagePicture later = imaging.SnapshotPart(Rect{100, 50, 300, 250});
        PixelImage expected;
        CropBitmap(page, Rect{100, 50, 300, 250}, expected);
        EXPECT_EQ(later.Image(), expected);
    }
}

TEST_F(CaptureFixture, CapturesAreCutFromTheFrozenSnapshot) {
    ASSERT_TRUE(imaging.TakeWindowSnapshot(window));
    PixelImage first, second;
    ASSERT_TRUE(imaging.CaptureWindowRect(window, Rect{0, 0, 99, 49}, first));
    EXPECT_EQ(first.Width(), 100);
    EXPECT_EQ(first.Height(), 50);
    game->generation = 7;
    game->Invalidate();
    ASSERT_TRUE(imaging.CaptureWindowRect(window, Rect{0, 0, 99, 49}, second));
    EXPECT_EQ(first, second);
    // The next snapshot sees the change.
    ASSERT_TRUE(imaging.TakeWindowSnapshot(window));
    imaging.CaptureWindowRect(window, Rect{0, 0, 99, 49}, second);
    EXPECT_EQ(second.GetPixel(0, 0), Rgb(100, 200, 7));
}

// The screen's pixels are captured into the same buffers again, so a part
// of an earlier snapshot that is looked at only later (the board display's
// picture) must still show that snapshot's page, whatever came since.
TEST_F(CaptureFixture, APictureOfAnEarlierSnapshotKeepsItsPageAfterLaterSnapshots) {
    const PageGrid grid{1.5, {0, 0}};
    const Rect part{10, 10, 40, 30};
    std::vector<PagePicture> pictures;
    std::vector<PixelImage> expected;
    for (int generation = 1; generation <= 4; ++generation) {
        game->generation = generation;
        game->Invalidate();
        ASSERT_TRUE(imaging.TakeWindowSnapshot(window, grid));
        PixelImage now;
        CropBitmap(imaging.WindowSnapshot(), part, now);
        expected.push_back(now);
        ASSERT_TRUE(imaging.TakeWindowSnapshot(window, grid));
        pictures.push_back(imaging.SnapshotPart(part));
        // Only every other picture is kept while the next snapshots are taken.
        if (generation % 2) pictures.back() = PagePicture();
    }
    for (int generation : {2, 4}) {
        SCOPED_TRACE("generation " + std::to_string(generation));
        EXPECT_EQ(pictures[size_t(generation - 1)].Image(), expected[size_t(generation - 1)]);
        EXPECT_EQ(pictures[size_t(generation - 1)].Image().GetPixel(0, 0) >> 16, uint32_t(generation));
    }
}

// The parts named are captured with the snapshot; any other part of the
// window only when first looked at, and then kept: a part that reaches past
// the ones captured gets only what it adds.
TEST_F(CaptureFixture, PartsNamedAreCapturedAtOnceAndTheRestWhenFirstLookedAt) {
    for (const PageGrid& grid : {PageGrid{}, PageGrid{1.5, {0.5, 1}}}) {
        SCOPED_TRACE("scale " + std::to_string(grid.scale));
        game->generation = 1;
        game->Invalidate();
        const Rect named{20, 30, 120, 90};
        PixelImage whole;
        ASSERT_TRUE(imaging.TakeWindowSnapshot(window, grid));
        ASSERT_TRUE(imaging.CaptureWindowRect(window, named, whole));
        ASSERT_TRUE(imaging.TakeWindowSnapshot(window, grid, {named, Rect{300, 10, 340, 60}}));
        game->generation = 2;
        game->Invalidate();
        auto generationsIn = [&](const Rect& part) {
            PixelImage seen;
            EXPECT_TRUE(imaging.CaptureWindowRect(window, part, seen));
            std::set<uint32_t> generations;
            for (int32_t y = 0; y < seen.Height(); ++y)
                for (int32_t x = 0; x < seen.Width(); ++x) generations.insert(BlueOf(seen.GetPixel(x, y)));
            return generations;
        };
        EXPECT_EQ(generationsIn(named), std::set<uint32_t>{1});
        EXPECT_EQ(generationsIn(Rect{200, 200, 260, 240}), std::set<uint32_t>{2});
        game->generation = 3;
        game->Invalidate();
        EXPECT_EQ(generationsIn(Rect{200, 200, 260, 240}), std::set<uint32_t>{2});
        // Across a named part's edge: inside as named, outside as first
        // looked at (at another scale a page pixel on the edge blends both).
        EXPECT_TRUE(generationsIn(Rect{100, 60, 140, 80}).contains(3));
        EXPECT_EQ(generationsIn(Rect{100, 60, 119, 80}), std::set<uint32_t>{1});
        EXPECT_EQ(generationsIn(Rect{123, 60, 140, 80}), std::set<uint32_t>{3});
        EXPECT_EQ(BlueOf(imaging.SnapshotPart(Rect{310, 20, 330, 40}).Image().GetPixel(5, 5)), 1u);
        // A named part reads as in a snapshot of the whole window.
        PixelImage seen;
        ASSERT_TRUE(imaging.CaptureWindowRect(window, named, seen));
        EXPECT_EQ(seen, whole);
    }
}

TEST_F(CaptureFixture, TheDesktopWindowIsCapturedLiveInScreenCoordinates) {
    PixelImage out;
    ASSERT_TRUE(imaging.CaptureWindowRect(desktop.GetDesktopWindow(), Rect{150, 250, 159, 259}, out));
    EXPECT_EQ(out.GetPixel(0, 0), Rgb(150, 250, 0));
}

TEST_F(CaptureFixture, RectanglesReachingOutsideTheSnapshotReadNothingOutside) {
    ASSERT_TRUE(imaging.TakeWindowSnapshot(window));
    PixelImage out;
    ASSERT_TRUE(imaging.CaptureWindowRect(window, Rect{-5, 590, 4, 609}, out));
    EXPECT_EQ(out.Width(), 10);
    EXPECT_EQ(out.Height(), 20);
    EXPECT_EQ(out.GetPixel(0, 0), 0u);
    EXPECT_EQ(out.GetPixel(5, 0), Rgb(100, uint8_t(790), 0));
    EXPECT_EQ(out.GetPixel(5, 19), 0u);
}

TEST_F(CaptureFixture, WithoutASnapshotOrAWindowCapturesAreEmptyOrBlack) {
    PixelImage out;
    EXPECT_TRUE(imaging.CaptureWindowRect(window, Rect{0, 0, 9, 9}, out));
    EXPECT_EQ(out.Width(), 10);
    EXPECT_EQ(out.GetPixel(3, 3), 0u);
    desktop.DestroyWindow(window);
    EXPECT_FALSE(imaging.TakeWindowSnapshot(window));
    EXPECT_TRUE(imaging.WindowSnapshot().IsEmpty());
}

TEST(CropBitmap, DegenerateRectangleGivesAnEmptyPicture) {
    PixelImage out(3, 3);
    EXPECT_TRUE(CropBitmap(PixelImage(10, 10), Rect{5, 5, 4, 9}, out));
    EXPECT_TRUE(out.IsEmpty());
}

}  // namespace
}  // namespace zamfor
