/*
 * Checks the 2x resampler pair that turns one sample into two sub-samples and back. The basic
 * tests pin the kernel's symmetry and sum, the round-trip delay and the gain for a steady input.
 * DirectResampler then restates the same filter as plain ring buffers, and null_against_direct
 * feeds both with one input and collects their differences. Both sides keep history, so they start
 * empty and take the samples in step.
 */
#include "drevolt/effects/distortion/half_band_resampler.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "drevolt/random.h"
#include "tests/drevolt/effects/effect_test_signals.h"

namespace drevolt {
namespace {

TEST(HalfBandResampler, KernelIsSymmetricAndSumsToHalf) {
  for (std::size_t a = 0; a < kHalfBandTaps; ++a) EXPECT_EQ(kHalfBandKernel[a], kHalfBandKernel[kHalfBandTaps - 1 - a]);
  // The upsampler doubles this sum to reach unity gain. On the way down the kernel gives one half
  // and the delayed second sub-sample the other.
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
  // The path through the second sub-sample is delayed by 15 going up and 16 coming down, 31 in
  // all. The first 100 samples are skipped while the histories fill.
  for (std::size_t n = 100; n < in.size(); ++n) ASSERT_NEAR(out[n], in[n - 31], 2e-3f) << n;
}

TEST(HalfBandResampler, SubSamplesOfASteadyValueAreThatValue) {
  HalfBandUpsampler up;
  SubSamples s;
  for (int n = 0; n < 40; ++n) s = up.process(0.75f);
  EXPECT_NEAR(s.first, 0.75f, 1e-5f);
  // The second sub-sample is a delayed copy of the input, so it is exact, while the first is a
  // rounded sum.
  EXPECT_EQ(s.second, 0.75f);
}

// The resampler as its formula reads: a 32-entry ring and one running sum over the kernel by age.
class DirectResampler {
 public:
  float process(float x) {
    up_[index_] = x;
    // The mask wraps the unsigned index: at index 0, (0 - 15) & 31 is 17. It fits only a ring of
    // 32 entries.
    const SubSamples sub{2.0f * convolve(up_), up_[(index_ - 15) & 31]};
    first_[index_] = sub.first;
    second_[index_] = sub.second;
    const float out = 0.5f * second_[(index_ - 16) & 31] + convolve(first_);
    // Advances last, because the reads above count ages back from the newest entry.
    index_ = (index_ + 1) & 31;
    return out;
  }
  SubSamples last_sub_samples() const {
    // process has already moved the index on, so the newest entry lies one behind it.
    const std::size_t newest = (index_ - 1) & 31;
    return {first_[newest], second_[newest]};
  }

 private:
  float convolve(const std::array<float, kHalfBandTaps>& ring) const {
    float sum = 0.0f;
    for (std::size_t a = 0; a < kHalfBandTaps; ++a) sum += kHalfBandKernel[a] * ring[(index_ - a) & 31];
    return sum;
  }

  std::array<float, kHalfBandTaps> up_{};
  std::array<float, kHalfBandTaps> first_{};
  std::array<float, kHalfBandTaps> second_{};
  std::size_t index_ = 0;
};

struct NullResult {
  double signal_rms = 0.0;
  double difference_rms = 0.0;         // over the whole render, sub-samples and output
  double worst_tail_difference = 0.0;  // once the input has been silent for 64 samples
};

NullResult null_against_direct(const std::vector<float>& input) {
  HalfBandUpsampler up;
  HalfBandDownsampler down;
  DirectResampler direct;
  NullResult result;
  double energy = 0.0;
  double difference_energy = 0.0;
  uint32_t silent_run = 0;
  for (float x : input) {
    const SubSamples sub = up.process(x);
    const float out = down.process(sub);
    const float expected = direct.process(x);
    const SubSamples expected_sub = direct.last_sub_samples();
    energy += static_cast<double>(expected) * expected;
    const double difference = std::max({std::fabs(static_cast<double>(out) - expected),
                                        std::fabs(static_cast<double>(sub.first) - expected_sub.first),
                                        std::fabs(static_cast<double>(sub.second) - expected_sub.second)});
    difference_energy += difference * difference;
    silent_run = x == 0.0f ? silent_run + 1 : 0;
    // Two 32-tap kernels in a row look back 31 + 31 = 62 samples, so after 64 zeros only an error
    // that lingers in the state can remain.
    if (silent_run > 64) result.worst_tail_difference = std::max(result.worst_tail_difference, difference);
  }
  result.signal_rms = std::sqrt(energy / static_cast<double>(input.size()));
  result.difference_rms = std::sqrt(difference_energy / static_cast<double>(input.size()));
  return result;
}

// The lane sums against the running sum: the difference (the worst of the two sub-samples and
// the output, each sample) stays 120 dB under the signal's RMS, and under 1e-6 once the input
// has fallen silent.
TEST(HalfBandResampler, LanesNullAgainstTheDirectFormBelowMinus120Db) {
  // The seed is fixed, so each run sees the same noise. It must not be 0, which xorshift maps to
  // itself.
  uint32_t draw = 7;
  const auto random = [&draw] { return 2.0f * unit_from_draw(draw = xorshift32(draw)) - 1.0f; };
  std::vector<std::pair<const char*, std::vector<float>>> cases;
  std::vector<float> noise(200000);
  for (float& x : noise) x = random();
  cases.emplace_back("random", noise);
  std::vector<float> impulse(400, 0.0f);
  impulse[10] = 1.0f;
  cases.emplace_back("impulse then silence", impulse);
  std::vector<float> nyquist(4000);
  // The symmetric kernel cancels a steady alternation, so the signal survives only through the
  // delayed second sub-sample, at half its height.
  for (std::size_t n = 0; n < nyquist.size(); ++n) nyquist[n] = n % 2 == 0 ? 8.0f : -8.0f;
  nyquist.resize(nyquist.size() + 400, 0.0f);
  cases.emplace_back("full-scale alternation then silence", nyquist);
  std::vector<float> steady(4000, 0.75f);
  cases.emplace_back("steady", steady);
  std::vector<float> quiet(20000);
  // The limit is relative to the signal, so here it shrinks to below 1e-12 and an absolute error
  // floor would show.
  for (float& x : quiet) x = 1e-6f * random();
  cases.emplace_back("quiet noise", quiet);
  for (const auto& [name, input] : cases) {
    SCOPED_TRACE(name);
    const NullResult r = null_against_direct(input);
    // A silent reference would make the relative limit below zero and meaningless.
    ASSERT_GT(r.signal_rms, 0.0);
    EXPECT_LT(r.difference_rms, 1e-6 * r.signal_rms);
    EXPECT_LT(r.worst_tail_difference, 1e-6);
  }
}

}  // namespace
}  // namespace drevolt
