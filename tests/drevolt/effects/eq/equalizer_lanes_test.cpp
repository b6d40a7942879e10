#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "drevolt/effects/eq/biquad_design.h"
#include "drevolt/effects/eq/equalizer.h"
#include "drevolt/safe_math.h"

namespace drevolt {
namespace {

// The equaliser as it ran before its channels shared lanes: one scalar biquad per channel and
// band. Kept here as the reference the lanes must match bit for bit.
class ScalarEqualizer {
 public:
  explicit ScalarEqualizer(float sample_rate)
      : fade_step_(1.0 / std::max(0.01 * sample_rate, 1.0)), sample_rate_(sample_rate) {}

  StereoFrame process(const FxSettings& s, float left, float right) {
    const double dry_left = limited(left);
    const double dry_right = limited(right);
    const double mix = std::isfinite(s.eq_mix) ? safe_clamp(static_cast<double>(s.eq_mix), 0.0, 1.0) : 0.0;
    const std::array<EqBand, kEqBandCount> bands =
        eq_bands({s.eq_low_cut, s.eq_low_freq, s.eq_low_gain, s.eq_mid_freq, s.eq_mid_gain, s.eq_mid_q,
                  s.eq_high_freq, s.eq_high_gain, s.eq_high_cut});
    for (std::size_t i = 0; i < kEqBandCount; ++i) update(slots_[i], bands[i]);
    double x_left = dry_left;
    double x_right = dry_right;
    for (Slot& slot : slots_) {
      if (slot.band.kind == EqBandKind::Off) continue;
      if (slot.fading_out) {
        slot.fade = std::max(slot.fade - fade_step_, 0.0);
        if (slot.fade == 0.0) {
          slot = {};
          continue;
        }
      } else {
        slot.fade = std::min(slot.fade + fade_step_, 1.0);
      }
      x_left += (slot.left.process(slot.coefficients, x_left) - x_left) * slot.fade;
      x_right += (slot.right.process(slot.coefficients, x_right) - x_right) * slot.fade;
    }
    return {static_cast<float>(dry_left + (x_left - dry_left) * mix),
            static_cast<float>(dry_right + (x_right - dry_right) * mix)};
  }

 private:
  struct Biquad {
    double s1 = 0.0, s2 = 0.0;
    double process(const BiquadCoefficients& c, double x) {
      const double y = c.b0 * x + s1;
      const double next_s1 = c.b1 * x - c.a1 * y + s2;
      const double next_s2 = c.b2 * x - c.a2 * y;
      if (!std::isfinite(y) || !std::isfinite(next_s1) || !std::isfinite(next_s2)) {
        s1 = s2 = 0.0;
        return x;
      }
      const bool tiny = std::fabs(next_s1) < 1e-30 && std::fabs(next_s2) < 1e-30;
      s1 = tiny ? 0.0 : next_s1;
      s2 = tiny ? 0.0 : next_s2;
      return y;
    }
  };
  struct Slot {
    EqBand band;
    BiquadCoefficients coefficients;
    Biquad left, right;
    double fade = 0.0;
    bool fading_out = false;
  };

  static double limited(float x) { return std::isfinite(x) ? safe_clamp(static_cast<double>(x), -100.0, 100.0) : 0.0; }

  // Redesigns on every change of a band, where the equaliser compares only the fields a kind
  // reads: the same coefficients either way, since the design reads only those.
  void update(Slot& slot, const EqBand& band) {
    if (band.kind == EqBandKind::Off) {
      slot.fading_out = true;
      return;
    }
    slot.fading_out = false;
    if (slot.band == band) return;
    if (slot.band.kind == EqBandKind::Off) slot.fade = 0.0;
    slot.coefficients = design_eq_band(band, sample_rate_);
    slot.band = band;
  }

  std::array<Slot, kEqBandCount> slots_{};
  double fade_step_;
  float sample_rate_;
};

constexpr float kLanesRate = 48000.0f;
constexpr float kLanesNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kLanesInf = std::numeric_limits<float>::infinity();

template <std::size_t kCount>
float lanes_pick(std::mt19937& rng, const float (&values)[kCount]) {
  return values[std::uniform_int_distribution<std::size_t>(0, kCount - 1)(rng)];
}

// A setting for every band from its edge values, its switching thresholds and the plain range.
FxSettings lanes_settings(std::mt19937& rng) {
  const float cuts_low[] = {0.0f, 20.0f, 20.5f, 80.0f, 1000.0f, 30000.0f, kLanesNan};
  const float freqs[] = {0.0f, 5.0f, 120.0f, 1000.0f, 6000.0f, 23999.0f, 40000.0f, kLanesNan};
  const float gains[] = {0.0f, -0.0f, 0.01f, 0.011f, -6.0f, 12.0f, -30.0f, 45.0f, kLanesNan, kLanesInf};
  const float qs[] = {0.0f, 0.05f, 0.7f, 4.0f, 20.0f, 60.0f, kLanesNan};
  const float cuts_high[] = {20000.0f, 19999.0f, 12000.0f, 100.0f, 5.0f, 0.0f, kLanesNan};
  const float mixes[] = {0.0f, 0.3f, 1.0f, 1.0f, -1.0f, 2.0f, kLanesNan};
  FxSettings s;
  s.eq_low_cut = lanes_pick(rng, cuts_low);
  s.eq_low_freq = lanes_pick(rng, freqs);
  s.eq_low_gain = lanes_pick(rng, gains);
  s.eq_mid_freq = lanes_pick(rng, freqs);
  s.eq_mid_gain = lanes_pick(rng, gains);
  s.eq_mid_q = lanes_pick(rng, qs);
  s.eq_high_freq = lanes_pick(rng, freqs);
  s.eq_high_gain = lanes_pick(rng, gains);
  s.eq_high_cut = lanes_pick(rng, cuts_high);
  s.eq_mix = lanes_pick(rng, mixes);
  return s;
}

// Noise, with stretches of silence (the tiny-state flush), of tiny and wild values, and non-finite
// samples; the right channel differs from the left so that each lane is checked on its own.
float lanes_input(std::mt19937& rng, int n, float scale) {
  const float edges[] = {kLanesNan, kLanesInf, -kLanesInf, 1e6f, -150.0f, 1e-38f, -0.0f};
  if (n % 20000 > 16000) return 0.0f;
  if (std::uniform_int_distribution<int>(0, 999)(rng) == 0) return lanes_pick(rng, edges);
  return scale * std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng);
}

TEST(EqualizerLanes, MatchTheScalarChannelsBitForBit) {
  const uint32_t seed = std::random_device{}();
  SCOPED_TRACE(::testing::Message() << "seed " << seed);
  std::mt19937 rng(seed);
  Equalizer lanes(kLanesRate);
  ScalarEqualizer scalar(kLanesRate);
  FxSettings s = lanes_settings(rng);
  bool gliding = false;
  for (int n = 0; n < 400000; ++n) {
    if (n % 3000 == 0) {
      s = lanes_settings(rng);
      gliding = rng() % 3 == 0;
    }
    // Gain and frequency moving every sample, so the bands are redesigned as they run.
    if (gliding) {
      s.eq_mid_gain = 18.0f * std::sin(static_cast<float>(n) * 0.001f);
      s.eq_low_freq = 200.0f + 150.0f * std::sin(static_cast<float>(n) * 0.0003f);
    }
    const float left = lanes_input(rng, n, 1.0f);
    const float right = lanes_input(rng, n + 7000, 60.0f);
    const StereoFrame want = scalar.process(s, left, right);
    const StereoFrame got = lanes.process(s, left, right);
    ASSERT_EQ(std::bit_cast<uint32_t>(got.left), std::bit_cast<uint32_t>(want.left)) << n;
    ASSERT_EQ(std::bit_cast<uint32_t>(got.right), std::bit_cast<uint32_t>(want.right)) << n;
  }
}

}  // namespace
}  // namespace drevolt
