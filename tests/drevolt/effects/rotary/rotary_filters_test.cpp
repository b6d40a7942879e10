// The rotary's crossover and horn voicing step filters whose coefficients are fixed for the rate.
// Here they render, bit for bit, what they rendered re-checking a coefficient cache each sample:
// that form is kept below as the reference.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "drevolt/effects/eq/biquad_design.h"
#include "drevolt/effects/filter/state_variable_filter.h"
#include "drevolt/effects/rotary/horn_voicing.h"
#include "drevolt/effects/rotary/rotary_crossover.h"
#include "drevolt/random.h"

namespace drevolt {
namespace {

namespace cached_filter_form {

// Far above the smallest normal float, about 1.2e-38, so a decaying state becomes exactly 0 before
// it turns subnormal.
constexpr float kTinyState = 1e-24f;

// The outputs are taken before the flush, so clearing a state first shows in the next sample.
SvfOutputs step(SvfCore& stage, float x, float cutoff_hz, float damping_k, float sample_rate) {
  const SvfOutputs out = stage.step(x, cutoff_hz, damping_k, sample_rate);
  stage.flush_tiny_states(kTinyState);
  return out;
}

// Low plus drum is the 200 Hz lowpass minus highpass of the lower 800 Hz half. The horn sends the
// upper half through that same combination, so all three bands carry the same 200 Hz phase shift
// and still add up evenly.
class Crossover {
 public:
  RotaryBands split(float x, float sample_rate) {
    const SvfOutputs a = step(upper_, x, 800.0f, 2.0f, sample_rate);
    const SvfOutputs b = step(lower_, a.lowpass, 200.0f, 2.0f, sample_rate);
    const SvfOutputs c = step(allpass_, -a.highpass, 200.0f, 2.0f, sample_rate);
    return {b.lowpass, -b.highpass, c.lowpass - c.highpass};
  }

 private:
  SvfCore upper_, lower_, allpass_;
};

class Voicing {
 public:
  explicit Voicing(float sample_rate)
      : rate_(sample_rate), presence_(design_biquad({EqBandKind::Peak, 2000.0f, 5.0f, 1.0f}, sample_rate)) {}

  float process(float x) {
    const float b0 = static_cast<float>(presence_.b0), b1 = static_cast<float>(presence_.b1);
    const float b2 = static_cast<float>(presence_.b2), a1 = static_cast<float>(presence_.a1);
    const float a2 = static_cast<float>(presence_.a2);
    const float peak = b0 * x + s1_;
    // Needs the previous sample's s2_, so it must run before s2_ is overwritten.
    s1_ = b1 * x - a1 * peak + s2_;
    s2_ = b2 * x - a2 * peak;
    // Both states must be tiny: in a ringing tail one can pass through zero while the other still
    // holds energy.
    if (std::fabs(s1_) < kTinyState && std::fabs(s2_) < kTinyState) s1_ = s2_ = 0.0f;
    // The damping works out at 2 * 0.70710677, about 1.41421, the Butterworth value.
    return step(lowpass_, peak, 5500.0f, 2.0f * (1.0f - 0.29289323f), rate_).lowpass;
  }

 private:
  float rate_;
  BiquadCoefficients presence_;
  float s1_ = 0.0f, s2_ = 0.0f;
  SvfCore lowpass_;
};

}  // namespace cached_filter_form

// Blocks of 3000 samples run noise, silence, tiny values, noise. The draw advances in silence too,
// so the sequence depends only on the call count. The huge sample lands only in noise blocks: n =
// 5 gives one, n = 6012 falls among the tiny values and does not.
float rotary_filter_input(uint32_t& draw, int n) {
  draw = xorshift32(draw);
  const float x = 4.0f * unit_from_draw(draw) - 2.0f;
  switch ((n / 3000) % 4) {
    case 1:
      return 0.0f;
    case 2:
      return x * 1e-37f;
    default:
      return n % 6007 == 5 ? 3e38f : x;
  }
}

// Comparing bits tells 0 from -0 and lets identical NaNs match.
std::uint32_t rotary_filter_bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// Loud noise, silence, values near the smallest normal float and now and then one near the
// largest: every band and the voiced horn band keep their bits.
TEST(RotaryFilters, SplitAndVoiceWithTheBitsOfTheCachedSteps) {
  constexpr uint32_t kSeed = 0xC0FFEE11u;
  for (float rate : {8000.0f, 44100.0f, 48000.0f, 192000.0f}) {
    SCOPED_TRACE(::testing::Message() << "rate " << rate << ", seed " << kSeed);
    RotaryCrossover crossover(rate);
    cached_filter_form::Crossover reference;
    HornVoicing voicing(rate);
    cached_filter_form::Voicing reference_voicing(rate);
    uint32_t draw = kSeed;
    for (int n = 0; n < 60000; ++n) {
      const float x = rotary_filter_input(draw, n);
      const RotaryBands expected = reference.split(x, rate);
      const RotaryBands actual = crossover.split(x);
      ASSERT_EQ(rotary_filter_bits(actual.low), rotary_filter_bits(expected.low)) << n;
      ASSERT_EQ(rotary_filter_bits(actual.drum), rotary_filter_bits(expected.drum)) << n;
      ASSERT_EQ(rotary_filter_bits(actual.horn), rotary_filter_bits(expected.horn)) << n;
      ASSERT_EQ(rotary_filter_bits(voicing.process(actual.horn)), rotary_filter_bits(reference_voicing.process(expected.horn)))
          << n;
      // Both sides restart after the same sample, which holds clear() to the state of a newly
      // built filter.
      if (n % 20011 == 0) {
        crossover.clear();
        voicing.clear();
        reference = {};
        reference_voicing = cached_filter_form::Voicing(rate);
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
