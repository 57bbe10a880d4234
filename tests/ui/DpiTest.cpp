/*
 * Checks the DPI helpers: DpiScale multiplies by dpi / 96 and rounds half away from zero, and
 * DrawnScaleFor maps a DPI to one of the scales the images are drawn at.
 */
#include <gtest/gtest.h>

#include "ui/Dpi.h"

namespace zamfor {
namespace {

TEST(DpiScale, RoundsHalfAwayFromZeroAsMulDivDoes) {
    EXPECT_EQ(DpiScale(227, 144), 341);  // 340.5
    EXPECT_EQ(DpiScale(-13, 144), -20);  // -19.5
    EXPECT_EQ(DpiScale(98, 120), 123);   // 122.5
    EXPECT_EQ(DpiScale(328, 96), 328);
}

TEST(DrawnScaleFor, TakesTheExactScaleElseTheNextLargerElseTheLargest) {
    // 216 DPI is 225 %, so the next larger drawn scale, 250, is taken. 336 DPI is 350 %, above
    // every drawn scale, so the largest, 300, is taken.
    const std::pair<int, int> cases[] = {{72, 100},  {96, 100},  {97, 125},  {120, 125}, {121, 150},
                                         {144, 150}, {168, 175}, {192, 200}, {216, 250}, {240, 250},
                                         {288, 300}, {336, 300}};
    for (const auto& [dpi, percent] : cases) EXPECT_EQ(DrawnScaleFor(dpi), percent) << dpi;
}

}  // namespace
}  // namespace zamfor
