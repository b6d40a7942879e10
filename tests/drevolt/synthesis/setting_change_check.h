#pragma once
// The check both organ models' tests make when a setting changes on a held chord.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "tests/support/signal_measure.h"

namespace drevolt::synthesis_test {

// `unchanged` and `from_start` cover the same samples with the old and the new setting; `got`
// follows `unchanged` with the new setting, `want` follows `from_start`. The change must be heard,
// and after its glide `got` must end on `want` (up to the glides' stalls).
inline void expect_heard_then_equal(const std::vector<float>& unchanged, const std::vector<float>& from_start,
                                    const std::vector<float>& got, const std::vector<float>& want) {
  const auto before_end = std::span<const float>(unchanged).last(1200);
  const auto after_end = std::span<const float>(from_start).last(1200);
  double largest_difference = 0.0;
  for (std::size_t i = 0; i < before_end.size(); ++i) {
    largest_difference = std::max(largest_difference, std::fabs(double{before_end[i]} - after_end[i]));
  }
  EXPECT_GT(largest_difference, 0.02 * test_support::peak(after_end)) << "the change is heard";
  const auto got_end = std::span<const float>(got).last(2400);
  const auto want_end = std::span<const float>(want).last(2400);
  for (std::size_t i = 0; i < want_end.size(); ++i) {
    ASSERT_NEAR(got_end[i], want_end[i], 1e-4 * test_support::peak(want_end)) << "sample " << i;
  }
}

}  // namespace drevolt::synthesis_test
