#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "drevolt/effects/filter/state_variable_filter.h"
#include "drevolt/safe_math.h"

namespace drevolt {
namespace {

// The filter as it ran before its channels shared lanes: one scalar step per channel. Kept here
// as the reference the lanes must match bit for bit.
class ScalarChannelFilter {
 public:
  float process(float x, FxFilterMode mode, float cutoff_hz, float resonance, float sample_rate) {
    const float r = safe_clamp(resonance, 0.0f, 0.99f);
    const SvfOutputs out = core_.step(x, cutoff_hz, 2.0f * (1.0f - r), sample_rate);
    switch (mode) {
      case FxFilterMode::Highpass:
        return out.highpass;
      case FxFilterMode::Bandpass:
        return out.bandpass;
      case FxFilterMode::Notch:
        return out.lowpass + out.highpass;
      case FxFilterMode::Lowpass:
      default:
        return out.lowpass;
    }
  }

 private:
  SvfCore core_;
};

constexpr float kSvfLanesNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kSvfLanesInf = std::numeric_limits<float>::infinity();

template <std::size_t kCount>
float svf_lanes_pick(std::mt19937& rng, const float (&values)[kCount]) {
  return values[std::uniform_int_distribution<std::size_t>(0, kCount - 1)(rng)];
}

struct SvfLanesSettings {
  FxFilterMode mode;
  float cutoff_hz;
  float resonance;
  float rate;
  bool sweeping;
};

// The four responses and one outside them; cutoffs, resonances and rates at and past their limits.
SvfLanesSettings svf_lanes_settings(std::mt19937& rng) {
  const float cutoffs[] = {-kSvfLanesInf, 0.0f, 5.0f, 20.0f, 440.0f, 5000.0f, 19845.0f, 21600.0f, 1e30f, kSvfLanesNan};
  const float resonances[] = {-1.0f, 0.0f, 0.5f, 0.9f, 0.99f, 1.0f, kSvfLanesInf, kSvfLanesNan};
  const float rates[] = {44100.0f, 48000.0f, 96000.0f, 192000.0f, 0.5f, kSvfLanesNan};
  const auto mode = static_cast<FxFilterMode>(std::uniform_int_distribution<int>(0, 4)(rng));
  return {mode, svf_lanes_pick(rng, cutoffs), svf_lanes_pick(rng, resonances), svf_lanes_pick(rng, rates),
          rng() % 3 == 0};
}

// Noise at one of several levels, with stretches of silence (where the states decay through the
// subnormal flush) and, now and then, a tiny, huge or non-finite sample.
float svf_lanes_input(std::mt19937& rng, int n, float scale) {
  const float edges[] = {kSvfLanesNan, kSvfLanesInf, -kSvfLanesInf, 1e38f, -3e38f, 1e-40f, -0.0f};
  if (n % 25000 > 17000) return 0.0f;
  if (std::uniform_int_distribution<int>(0, 1999)(rng) == 0) return svf_lanes_pick(rng, edges);
  return scale * std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
}

TEST(StateVariableFilterLanes, MatchAScalarFilterPerChannelBitForBit) {
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  StateVariableFilter lanes;
  ScalarChannelFilter left, right;
  SvfLanesSettings s = svf_lanes_settings(rng);
  for (int n = 0; n < 400000; ++n) {
    if (n % 2000 == 0) s = svf_lanes_settings(rng);
    // Cutoff over 20 Hz .. 20 kHz and resonance over 0 .. 1, moving every sample.
    const float phase = static_cast<float>(n) * 0.0007f;
    const float cutoff = s.sweeping ? 20.0f * std::pow(1000.0f, 0.5f + 0.5f * std::sin(phase)) : s.cutoff_hz;
    const float resonance = s.sweeping ? 0.5f + 0.5f * std::cos(phase * 3.0f) : s.resonance;
    const float xl = svf_lanes_input(rng, n, 1.0f);
    const float xr = svf_lanes_input(rng, n + 9000, 1e-3f);
    lanes.set_response(s.mode);
    const StereoFrame got = lanes.process({xl, xr}, cutoff, resonance, s.rate);
    const float want_left = left.process(xl, s.mode, cutoff, resonance, s.rate);
    const float want_right = right.process(xr, s.mode, cutoff, resonance, s.rate);
    ASSERT_EQ(std::bit_cast<uint32_t>(got.left), std::bit_cast<uint32_t>(want_left)) << n;
    ASSERT_EQ(std::bit_cast<uint32_t>(got.right), std::bit_cast<uint32_t>(want_right)) << n;
  }
}

}  // namespace
}  // namespace drevolt
