// The committed reference bitmaps and bps.txt: frozen captures, checked for
// their shape only. How they fit the live page is PageTest's business.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/sim/SimDesktop.h"
#include "sim/Assets.h"
#include "sim/Board.h"
#include "BuildPaths.h"

namespace zamfor::sim {
namespace {

TEST(Assets, CutsHaveTheReadersSizes) {
    const std::map<int, std::pair<int, int>> sizes = {
        {987, {85, 8}},  {986, {85, 8}},  {240, {51, 7}},  {234, {78, 9}},  {235, {83, 8}},
        {989, {82, 9}},  {990, {83, 9}},  {237, {32, 33}}, {238, {32, 33}}, {181, {11, 30}},
        {229, {98, 8}},  {183, {12, 13}}, {184, {11, 11}}, {988, {23, 23}}, {239, {19, 19}},
        {236, {19, 19}}, {169, {19, 19}}, {168, {19, 19}}, {243, {19, 19}}, {242, {19, 19}},
    };
    EXPECT_EQ(sizes.size(), std::size(kReferenceCuts));
    for (const ReferenceCut& cut : kReferenceCuts) {
        ASSERT_TRUE(sizes.count(cut.id)) << cut.id;
        EXPECT_EQ(cut.rect.Width(), sizes.at(cut.id).first) << cut.id;
        EXPECT_EQ(cut.rect.Height(), sizes.at(cut.id).second) << cut.id;
        const PixelImage committed = SimDesktop().LoadBitmapA(uint16_t(cut.id));
        EXPECT_EQ(committed.Width(), sizes.at(cut.id).first) << cut.id;
        EXPECT_EQ(committed.Height(), sizes.at(cut.id).second) << cut.id;
    }
}

TEST(Assets, CellLayoutFileHasOneRectanglePerCell) {
    std::ifstream in(std::string(ZAMFOR_SOURCE_DIR) + "/resources/bps.txt", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string bps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(std::count(bps.begin(), bps.end(), '{'), kCells);
    EXPECT_EQ(std::count(bps.begin(), bps.end(), '\n'), kRows);
    EXPECT_EQ(bps.substr(0, bps.find('}') + 1), "{2,2,33,33}");
}

}  // namespace
}  // namespace zamfor::sim
