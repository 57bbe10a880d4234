#include <gtest/gtest.h>

#include "imaging/Blobs.h"

namespace zamfor {
namespace {

constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kBlack = Rgb(0, 0, 0);

PixelImage WithSquares(int w, int h, std::initializer_list<Rect> squares) {
    PixelImage image(w, h, kBlack);
    for (const Rect& r : squares) image.FillRect(r, kWhite);
    return image;
}

std::vector<Rect> Blobs(const PixelImage& image, int minSize, int maxSize, int maxCount = 0, bool diagonal = false) {
    std::vector<Rect> rects;
    FindColourBlobs(image, kWhite, minSize, minSize, maxSize, maxSize, rects, maxCount, diagonal);
    return rects;
}

TEST(FindColourBlobs, SizeLimitsAreCoordinateDifferences) {
    const PixelImage image = WithSquares(20, 20, {Rect{8, 7, 12, 11}});
    EXPECT_EQ(Blobs(image, 4, 4), std::vector<Rect>{(Rect{8, 7, 12, 11})});
    EXPECT_TRUE(Blobs(image, 4, 3).empty());
    EXPECT_TRUE(Blobs(image, 5, 9).empty());
}

TEST(FindColourBlobs, RegionsTouchingTheBorderAndSinglePixelsAreNeverReported) {
    EXPECT_TRUE(Blobs(WithSquares(20, 20, {Rect{0, 7, 4, 11}}), 4, 4).empty());
    EXPECT_TRUE(Blobs(WithSquares(20, 20, {Rect{15, 15, 19, 19}}), 4, 4).empty());
    EXPECT_TRUE(Blobs(WithSquares(20, 20, {Rect{5, 5, 5, 5}}), 0, 10).empty());
    // Two pixels side by side make a region of width 1.
    EXPECT_EQ(Blobs(WithSquares(20, 20, {Rect{5, 5, 6, 5}}), 0, 10), std::vector<Rect>{(Rect{5, 5, 6, 5})});
}

TEST(FindColourBlobs, DiagonalNeighboursJoinOnlyWhenAsked) {
    const PixelImage image = WithSquares(30, 30, {Rect{5, 5, 9, 9}, Rect{10, 10, 14, 14}});
    EXPECT_EQ(Blobs(image, 4, 4), (std::vector<Rect>{Rect{5, 5, 9, 9}, Rect{10, 10, 14, 14}}));
    EXPECT_EQ(Blobs(image, 4, 9, 0, true), std::vector<Rect>{(Rect{5, 5, 14, 14})});
}

TEST(FindColourBlobs, MaximumCountEndsTheScanOnceExceeded) {
    const PixelImage image = WithSquares(40, 12, {Rect{2, 2, 6, 6}, Rect{12, 3, 16, 7}, Rect{22, 4, 26, 8}});
    EXPECT_EQ(Blobs(image, 4, 4, 1), (std::vector<Rect>{Rect{2, 2, 6, 6}, Rect{12, 3, 16, 7}}));
    EXPECT_EQ(Blobs(image, 4, 4, 0).size(), 3u);
}

TEST(FindColourBlobs, RectanglesAlreadyInTheListSuppressTheirStartPixels) {
    const PixelImage image = WithSquares(20, 20, {Rect{8, 7, 12, 11}});
    // As after an earlier call that found the square: it is not reported again.
    std::vector<Rect> rects{Rect{8, 7, 12, 11}};
    FindColourBlobs(image, kWhite, 4, 4, 4, 4, rects, 0, false);
    EXPECT_EQ(rects.size(), 1u);
    // Only start pixels inside a listed rectangle are skipped: the run starting
    // at (8, 11), below this one, fills the whole square again.
    rects = {Rect{0, 0, 10, 10}};
    FindColourBlobs(image, kWhite, 4, 4, 4, 4, rects, 0, false);
    EXPECT_EQ(rects, (std::vector<Rect>{Rect{0, 0, 10, 10}, Rect{8, 7, 12, 11}}));
}

TEST(FindColourBlobs, MatchesTheColourExactlyAndLeavesThePictureAlone) {
    PixelImage image = WithSquares(20, 20, {Rect{8, 7, 12, 11}});
    image.SetPixel(10, 9, Rgb(254, 255, 255));
    const PixelImage before = image;
    // The off-colour pixel does not split a 5x5 square with a hole in it.
    EXPECT_EQ(Blobs(image, 4, 4), std::vector<Rect>{(Rect{8, 7, 12, 11})});
    EXPECT_EQ(image, before);
}

// A 200 x 200 square is deeper than the fill may go: the first fill snakes
// row by row and stops descending at 7000 levels, its box reaching row 50;
// each later run of the square outside the accepted boxes fills again, up
// and down, so the square comes out as overlapping bands, and no stack overflows.
TEST(FindColourBlobs, DeepFillsStopAtTheDepthLimit) {
    const PixelImage image = WithSquares(202, 202, {Rect{1, 1, 200, 200}});
    EXPECT_EQ(Blobs(image, 0, 500), (std::vector<Rect>{Rect{1, 1, 200, 50}, Rect{1, 2, 200, 100},
                                                       Rect{1, 52, 200, 150}, Rect{1, 102, 200, 200}}));
}

}  // namespace
}  // namespace zamfor
