#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "solver/SolverState.h"

namespace zamfor {
namespace {

TEST(AtomicPoint, KeepsBothCoordinatesWithTheirSigns) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    AtomicPoint p;
    EXPECT_EQ(p.load(), kNoPoint);
    for (const Point q : {Point{0, 0}, Point{-5, 10}, Point{10, -5}, Point{kMin, kMax}, Point{kMax, kMin}, kNoPoint}) {
        p = q;
        EXPECT_EQ(p.load(), q);
    }
}

}  // namespace
}  // namespace zamfor
