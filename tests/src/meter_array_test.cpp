/*
 * Checks that a meter array reads zero and drops writes outside its cells, and that storing a list
 * of values rewrites all cells, whichever of the two is longer.
 */
#include "src/meter_array.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vornikel {
namespace {

TEST(MeterArrayTest, StartsAtZeroAndReadsZeroPastTheEnd) {
  MeterArray meters(13);
  EXPECT_EQ(meters.size(), 13u);
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(meters.get(i), 0.0f);
  meters.set(12, 0.5f);
  meters.set(13, 0.5f);  // ignored
  EXPECT_EQ(meters.get(12), 0.5f);
  EXPECT_EQ(meters.get(13), 0.0f);
  EXPECT_EQ(meters.get(SIZE_MAX), 0.0f);
}

TEST(MeterArrayTest, StoreFillsTheCellsBeyondTheValuesWithZero) {
  MeterArray meters(13);
  // Starts each cell at 9, so a cell the second store skipped would still read 9.
  store_meter_values(meters, std::vector<float>(13, 9.0f));
  // Ten values for 13 cells: cells 0 to 9 take them, sign included, and cells 10 to 12 must fall
  // back to 0.
  const std::vector<float> values = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, -0.9f};
  store_meter_values(meters, values);
  for (size_t i = 0; i < 13; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(meters.get(i), i < values.size() ? values[i] : 0.0f);
  }
}

TEST(MeterArrayTest, StoreIgnoresValuesBeyondTheCells) {
  MeterArray meters(2);
  store_meter_values(meters, std::vector<float>{1.0f, 2.0f, 3.0f});
  EXPECT_EQ(meters.get(0), 1.0f);
  EXPECT_EQ(meters.get(1), 2.0f);
  EXPECT_EQ(meters.get(2), 0.0f);
}

}  // namespace
}  // namespace vornikel
