// The soft shape's kept log terms against the mean computed fresh, as its formula reads.
#include "drevolt/effects/distortion/soft_log_terms.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "drevolt/effects/distortion/distortion_shapes.h"
#include "drevolt/random.h"
#include "tests/support/float_values.h"

namespace drevolt {
namespace {

// The mean of tanh over [v_prev, v] as written: both log terms computed on the spot.
float direct_soft_mean(float v, float v_prev) {
  const float d = v - v_prev;
  if (std::fabs(d) > 0.001f) {
    return ((std::fabs(v) - std::fabs(v_prev)) +
            (std::log1p(std::exp(-2.0f * std::fabs(v))) - std::log1p(std::exp(-2.0f * std::fabs(v_prev))))) /
           d;
  }
  return std::tanh((v + v_prev) / 2.0f);
}

using test_support::bits;

// A shaper's walk: each input is the end of one interval and the start of the next, with runs
// of equal inputs, both zeros, tiny and huge values and a NaN on the way.
TEST(SoftLogTermsTest, KeptTermsGiveTheBitsOfFreshOnes) {
  std::vector<float> inputs = {0.0f, -0.0f, 0.0f, 1e-30f, -1e-30f, 3.0f, 3.0f, 3.0f, -3.0f, 2000.0f, -2000.0f,
                               std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5005f, 0.5f};
  uint32_t draw = 3;
  for (int n = 0; n < 100000; ++n) inputs.push_back(8.0f * (unit_from_draw(draw = xorshift32(draw)) - 0.5f));
  SoftLogTerms terms;
  for (std::size_t n = 1; n < inputs.size(); ++n) {
    const float v = inputs[n];
    const float v_prev = inputs[n - 1];
    ASSERT_EQ(bits(adaa_shape(DistortionShape::Soft, v, v_prev, terms)), bits(direct_soft_mean(v, v_prev)))
        << "input " << n;
  }
  // Each input's term is computed once: as the later end of one interval, then kept for the next.
  EXPECT_LE(terms.computed(), inputs.size());
}

TEST(SoftLogTermsTest, TheTermIsTheLogOfOnePlusTheExponential) {
  for (float z : {0.0f, 0.25f, -1.0f, 9.0f, -40.0f}) {
    EXPECT_EQ(bits(soft_log_term(z)), bits(std::log1p(std::exp(-2.0f * std::fabs(z))))) << z;
  }
}

}  // namespace
}  // namespace drevolt
