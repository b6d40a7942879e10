#include "drevolt/effects/filter/fixed_svf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "drevolt/random.h"

namespace drevolt {
namespace {

struct FixedSvfCase {
  float cutoff_hz;
  float damping_k;
  float sample_rate;
};

// Loud noise, stretches of silence and of tiny values, and now and then a NaN or an infinity.
float fixed_svf_input(uint32_t& draw, int n) {
  draw = xorshift32(draw);
  const float x = 4.0f * unit_from_draw(draw) - 2.0f;
  switch ((n / 2000) % 4) {
    case 1:
      return 0.0f;
    case 2:
      return x * 1e-30f;
    default:
      if (n % 4999 == 7) return std::numeric_limits<float>::quiet_NaN();
      if (n % 7001 == 11) return n % 2 ? std::numeric_limits<float>::infinity() : 3e38f;
      return x;
  }
}

std::uint32_t fixed_svf_bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Cutoffs inside, below and above the held range, NaN, odd dampings and rates below 1 Hz: every
// output and every flush gives the bits of the cached step at the same inputs.
TEST(FixedSvf, StepsWithTheBitsOfTheCachedStep) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const FixedSvfCase cases[] = {{200.0f, 2.0f, 48000.0f},  {800.0f, 2.0f, 44100.0f}, {5500.0f, 1.41421354f, 96000.0f},
                                {5.0f, 2.0f, 8000.0f},     {30000.0f, 0.02f, 48000.0f}, {nan, 2.0f, 48000.0f},
                                {1000.0f, 0.0f, 192000.0f}, {100.0f, 2.0f, 0.5f}};
  constexpr uint32_t kSeed = 20261217u;
  for (const FixedSvfCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cutoff_hz << " Hz, k " << c.damping_k << ", rate " << c.sample_rate
                                      << ", seed " << kSeed);
    FixedSvf fixed(c.cutoff_hz, c.damping_k, c.sample_rate);
    SvfCore cached;
    uint32_t draw = kSeed;
    for (int n = 0; n < 40000; ++n) {
      const float x = fixed_svf_input(draw, n);
      const SvfOutputs expected = cached.step(x, c.cutoff_hz, c.damping_k, c.sample_rate);
      const SvfOutputs actual = fixed.step(x);
      ASSERT_EQ(fixed_svf_bits(actual.lowpass), fixed_svf_bits(expected.lowpass)) << n;
      ASSERT_EQ(fixed_svf_bits(actual.bandpass), fixed_svf_bits(expected.bandpass)) << n;
      ASSERT_EQ(fixed_svf_bits(actual.highpass), fixed_svf_bits(expected.highpass)) << n;
      cached.flush_tiny_states(1e-24f);
      fixed.flush_tiny_states(1e-24f);
      if (n % 9973 == 0) {
        cached.clear_states();
        fixed.clear_states();
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
