/*
 * Checks the last step of the signal path: each channel is multiplied by the gain and 18.621,
 * replaced by 0 if the result is not finite, then clamped to -4..4. output_stage does this,
 * returns the pair and pushes its mean to the scope.
 */
#include "drevolt/output_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace drevolt {
namespace {

TEST(OutputStage, AppliesGainAndFactorThenClampsEachChannel) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  struct Case {
    StereoSample in;
    float gain;
    StereoSample out;
  };
  // Results are compared exactly, so the expected values multiply in a matching order. 0.3 *
  // 18.621 is about 5.59 and clamps to 4; a bad channel turns to 0 without touching the other.
  const Case cases[] = {
      {{0.1f, -0.1f}, 1.0f, {0.1f * 18.621f, -0.1f * 18.621f}},
      {{0.3f, -0.3f}, 1.0f, {4.0f, -4.0f}},
      {{0.1f, 0.0f}, 0.5f, {0.1f * (0.5f * 18.621f), 0.0f}},
      {{inf, 0.1f}, 1.0f, {0.0f, 0.1f * 18.621f}},
      {{0.1f, -inf}, 1.0f, {0.1f * 18.621f, 0.0f}},
      {{nan, -0.3f}, 1.0f, {0.0f, -4.0f}},
      {{0.1f, 0.1f}, nan, {0.0f, 0.0f}},
      {{1e30f, 1e30f}, 1e30f, {0.0f, 0.0f}},  // overflows to infinity: 0, not 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.in.left << ", " << c.in.right << " gain " << c.gain);
    const StereoSample out = scale_and_clamp_output(c.in, c.gain);
    EXPECT_EQ(out.left, c.out.left);
    EXPECT_EQ(out.right, c.out.right);
  }
}

TEST(OutputStage, ScopeReceivesTheMeanOfTheCleanedPair) {
  const auto scope = std::make_unique<OscBuffer>();
  const StereoSample pushes[] = {{0.3f, -0.3f}, {std::nanf(""), 0.1f}, {0.1f, 0.05f}};
  for (const StereoSample& in : pushes) output_stage(in, 1.0f, *scope);
  // The second mean, about 0.93 after a 0, can arm the trigger, but its window is far from full,
  // so the snapshot still starts at the first push.
  const auto window = scope->snapshot();
  EXPECT_EQ(window[0], 0.0f);  // (4 + -4) / 2
  EXPECT_EQ(window[1], (0.0f + 0.1f * 18.621f) * 0.5f);
  EXPECT_EQ(window[2], (0.1f * 18.621f + 0.05f * 18.621f) * 0.5f);
  const StereoSample out = output_stage({0.3f, 0.0f}, 1.0f, *scope);
  EXPECT_EQ(out.left, 4.0f);
}

}  // namespace
}  // namespace drevolt
