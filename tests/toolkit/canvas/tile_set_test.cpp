// The fixed tile grid of a window: which tiles a rectangle marks, and the marked tiles as few rectangles.
#include "toolkit/canvas/tile_set.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

constexpr int kSide = TileSet::kTileSide;

TEST(TileSet, ARectangleMarksEveryTileItTouchesAndNothingOutsideTheWindow) {
  TileSet tiles(3 * kSide + 10, 2 * kSide);  // four columns, the last 10 pixels wide
  EXPECT_EQ(tiles.columns(), 4);
  EXPECT_EQ(tiles.rows(), 2);
  EXPECT_EQ(tiles.tile(3, 1), (DeviceRect{3 * kSide, kSide, 3 * kSide + 10, 2 * kSide}));
  tiles.add({kSide - 1, 5, kSide + 1, 6});  // two pixels across the first edge
  EXPECT_EQ(tiles.count(), 2u);
  EXPECT_TRUE(tiles.marked(0, 0));
  EXPECT_TRUE(tiles.marked(1, 0));
  tiles.add({kSide - 1, 5, kSide + 1, 6});
  EXPECT_EQ(tiles.count(), 2u) << "marked once";
  tiles.add({-50, -50, 0, 0});
  tiles.add({4 * kSide, 0, 5 * kSide, 10});
  tiles.add({10, 10, 10, 40});
  EXPECT_EQ(tiles.count(), 2u) << "outside, or empty";
  tiles.add({3 * kSide + 9, 2 * kSide - 1, 9000, 9000});
  EXPECT_TRUE(tiles.marked(3, 1));
  EXPECT_EQ(TileSet::all(3 * kSide + 10, 2 * kSide).count(), 8u);
  EXPECT_TRUE(TileSet(0, 100).empty());
  EXPECT_EQ(TileSet::all(0, 100).count(), 0u);
}

TEST(TileSet, MarkedTilesMergeIntoRunsAlongRowsStackedWhereRowsAgree) {
  TileSet tiles(4 * kSide, 4 * kSide - 20);
  // Columns 1 and 2 of rows 0 to 2, and column 0 of row 3 (cut by the window's bottom).
  tiles.add({kSide, 0, 3 * kSide, 3 * kSide});
  tiles.add({0, 3 * kSide, 1, 3 * kSide + 1});
  EXPECT_EQ(tiles.merged(),
            (std::vector<DeviceRect>{{kSide, 0, 3 * kSide, 3 * kSide}, {0, 3 * kSide, kSide, 4 * kSide - 20}}));
  TileSet gaps(4 * kSide, kSide);
  gaps.add({0, 0, 1, 1});
  gaps.add({2 * kSide, 0, 4 * kSide, 1});
  EXPECT_EQ(gaps.merged(), (std::vector<DeviceRect>{{0, 0, kSide, kSide}, {2 * kSide, 0, 4 * kSide, kSide}}));
  EXPECT_TRUE(TileSet(100, 100).merged().empty());
}

TEST(TileSet, TilesKeepTheirLogicalSizeAtEveryScale) {
  EXPECT_EQ(TileSet::side_at(1.0f), kSide);
  EXPECT_EQ(TileSet::side_at(2.0f), 2 * kSide);
  EXPECT_EQ(TileSet::side_at(1.75f), 112);
  EXPECT_EQ(TileSet::side_at(0.0f), kSide) << "a scale that is not positive counts as 1";
  TileSet tiles(1800, 1160, TileSet::side_at(2.0f));
  EXPECT_EQ(tiles.columns(), 15);
  EXPECT_EQ(tiles.rows(), 10);
  tiles.add({127, 0, 129, 1});
  EXPECT_EQ(tiles.merged(), (std::vector<DeviceRect>{{0, 0, 256, 128}}));
}

}  // namespace
}  // namespace toolkit
