#include "drevolt/effects/delay/delay_line.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

namespace drevolt {
namespace {

// A line of eight cells over a local buffer, with the given samples written oldest first.
class EightCellLine : public ::testing::Test {
 protected:
  void write(std::initializer_list<float> samples) {
    for (float x : samples) line.write(x);
  }
  std::array<float, 8> cells{};
  DelayLine line{cells.data(), cells.size()};
};

TEST_F(EightCellLine, TapCountsWritesBack) {
  write({1, 2, 3});
  EXPECT_EQ(line.tap(1), 3.0f);
  EXPECT_EQ(line.tap(2), 2.0f);
  EXPECT_EQ(line.tap(3), 1.0f);
}

TEST_F(EightCellLine, TapZeroAndPastTheEndGiveTheOldestCell) {
  EXPECT_EQ(line.tap(0), 0.0f);
  write({1, 2, 3, 4, 5, 6, 7, 8, 9});  // 1 is overwritten; 2 is now the oldest
  EXPECT_EQ(line.tap(0), 2.0f);
  EXPECT_EQ(line.tap(8), 2.0f);
  EXPECT_EQ(line.tap(100), 2.0f);
  EXPECT_EQ(line.tap(7), 3.0f);
}

TEST_F(EightCellLine, LinearReadInterpolatesNewestPair) {
  write({1, 2, 3});
  EXPECT_EQ(line.read_linear(0.5f), 2.5f);
  EXPECT_EQ(line.read_linear(0.0f), 3.0f);
  EXPECT_EQ(line.read_linear(1.25f), 1.75f);
}

TEST_F(EightCellLine, CubicReadSitsOneWriteFurtherBack) {
  write({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(line.read_cubic(1.0f), 7.0f) << "two writes ago";
  EXPECT_EQ(line.read_cubic(0.3f), line.read_cubic(1.0f)) << "clamped up to 1";
  EXPECT_EQ(line.read_cubic(7.5f), line.read_cubic(5.0f)) << "clamped down to size - 3";
  EXPECT_EQ(line.read_cubic(5.0f), line.tap(6));
}

TEST_F(EightCellLine, CubicReadIsExactOnARamp) {
  // Lagrange weights reproduce a cubic (here a line) exactly between the taps.
  write({10, 20, 30, 40, 50, 60, 70, 80});
  EXPECT_NEAR(line.read_cubic(2.5f), 55.0f, 1e-4f);
  EXPECT_NEAR(line.read_cubic(3.25f), 47.5f, 1e-4f);
}

TEST_F(EightCellLine, ClearZeroesAndRestartsAtTheFirstCell) {
  write({1, 2, 3});
  line.clear();
  for (std::size_t d = 0; d < 9; ++d) EXPECT_EQ(line.tap(d), 0.0f);
  line.write(5);
  EXPECT_EQ(cells[0], 5.0f);
}

}  // namespace
}  // namespace drevolt
