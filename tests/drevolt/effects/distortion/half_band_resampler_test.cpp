#include "drevolt/effects/distortion/half_band_resampler.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/drevolt/effects/effect_test_signals.h"

namespace drevolt {
namespace {

TEST(HalfBandResampler, KernelIsSymmetricAndSumsToHalf) {
  for (std::size_t a = 0; a < kHalfBandTaps; ++a) EXPECT_EQ(kHalfBandKernel[a], kHalfBandKernel[kHalfBandTaps - 1 - a]);
  EXPECT_NEAR(std::accumulate(kHalfBandKernel.begin(), kHalfBandKernel.end(), 0.0), 0.5, 1e-6);
}

TEST(HalfBandResampler, UpThenDownDelaysByThirtyOneSamples) {
  HalfBandUpsampler up;
  HalfBandDownsampler down;
  constexpr float kRate = 44100.0f;
  std::vector<float> in, out;
  for (int n = 0; n < 4000; ++n) {
    in.push_back(fx_test::sine(1000.0f, n, kRate) + fx_test::sine(5000.0f, n, kRate, 0.5f));
    out.push_back(down.process(up.process(in.back())));
  }
  for (std::size_t n = 100; n < in.size(); ++n) ASSERT_NEAR(out[n], in[n - 31], 2e-3f) << n;
}

TEST(HalfBandResampler, SubSamplesOfASteadyValueAreThatValue) {
  HalfBandUpsampler up;
  SubSamples s;
  for (int n = 0; n < 40; ++n) s = up.process(0.75f);
  EXPECT_NEAR(s.first, 0.75f, 1e-5f);
  EXPECT_EQ(s.second, 0.75f);
}

}  // namespace
}  // namespace drevolt
