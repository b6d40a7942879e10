/*
 * Runs whole distortion channels sample by sample and checks their sound, their exact bits and
 * their state. The first group drives a lone Distortion through the render helpers and measures
 * level, harmonics, steps or equality with a reference run. The DistortionEffect group runs the
 * stereo slot beside two lone channels and demands equal bits, including while the slot computes
 * both sides once. Channels carry filter, crossfade and delay state from call to call, so compared
 * runs need the same history from a fresh or reset channel.
 */
#include "drevolt/effects/distortion/distortion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "drevolt/effects/distortion/distortion_effect.h"
#include "tests/drevolt/effects/effect_test_signals.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kDistortionRate = 44100.0f;
constexpr int kSamplesPer10ms = 441;

DistortionSettings settings(float drive, float mix, DistortionShape shape = DistortionShape::Soft) {
  DistortionSettings s;
  s.drive = drive;
  s.mix = mix;
  s.shape = shape;
  return s;
}

// Takes the channel by reference, so its state carries on into later calls. The input is a
// function of the sample index, which starts at 0 on each call.
template <typename Input>
std::vector<float> render(Distortion& d, const DistortionSettings& s, int samples, Input input) {
  std::vector<float> out;
  for (int n = 0; n < samples; ++n) out.push_back(d.process(s, input(n), kDistortionRate));
  return out;
}

// Starts from a fresh channel each time, so two results differ only through their settings.
std::vector<float> render(const DistortionSettings& s, int samples) {
  Distortion d;
  return render(d, s, samples, [](int n) { return fx_test::full_chord(n, kDistortionRate); });
}

TEST(Distortion, MixZeroReturnsTheLowCutAllPassedInputDelayedByItsLatency) {
  // Drive, keep and presence are set well away from neutral to show that none of them reaches the
  // output at mix 0.
  DistortionSettings s = settings(20.0f, 0.0f, DistortionShape::Hard);
  s.low_cut_hz = 200.0f;
  s.crossover_hz = 300.0f;
  s.keep = 0.5f;
  s.presence_db = 6.0f;
  Distortion d;
  ButterworthStage low_cut, crossover;
  std::vector<float> expected;
  for (int n = 0; n < 3000; ++n) {
    const float x = fx_test::full_chord(n, kDistortionRate);
    const float hp = low_cut.process(x, 200.0f, kDistortionRate).highpass;
    // 2.828427 is 2 * sqrt(2). Taking that much bandpass from the input turns the Butterworth
    // stage into an all-pass, which matches the phase shift of the crossover's recombined bands.
    expected.push_back(hp - 2.828427f * crossover.process(hp, 300.0f, kDistortionRate).bandpass);
    const float y = d.process(s, x, kDistortionRate);
    // The expected list holds undelayed samples, so the output at n is compared with the entry
    // kDistortionDelay earlier, and with zero until that entry exists.
    const int source = n - static_cast<int>(Distortion::kDistortionDelay);
    ASSERT_EQ(y, source < 0 ? 0.0f : expected[static_cast<std::size_t>(source)]) << n;
  }
}

TEST(Distortion, KeepOneLeavesTheLowBandClean) {
  // A 40 Hz tone lies far below the 500 Hz crossover: with keep 1 it bypasses the shaper.
  const auto third_harmonic_ratio = [](float keep) {
    DistortionSettings s = settings(20.0f, 1.0f);
    s.crossover_hz = 500.0f;
    s.keep = keep;
    Distortion d;
    std::vector<float> out =
        render(d, s, static_cast<int>(kDistortionRate), [](int n) { return fx_test::sine(40.0f, n, kDistortionRate); });
    // Drops the first half second, so that start-up transients do not leak into the spectrum.
    out.erase(out.begin(), out.begin() + static_cast<long>(kDistortionRate / 2));
    const test_support::Spectrum spectrum = test_support::magnitude_spectrum(out, kDistortionRate);
    // The third harmonic of 40 Hz is 120 Hz. Dividing by the fundamental makes the result
    // independent of the output level.
    return spectrum.peak_in(115.0, 125.0) / spectrum.peak_in(38.0, 42.0);
  };
  EXPECT_LT(third_harmonic_ratio(1.0f), 0.01);
  EXPECT_GT(third_harmonic_ratio(0.0f), 0.1);
}

TEST(Distortion, LoudnessCompensationHoldsTheLevelAcrossTheDrive) {
  for (float drive : {1.0f, 5.0f, 20.0f}) {
    SCOPED_TRACE(drive);
    Distortion d;
    std::vector<float> out = render(d, settings(drive, 1.0f), static_cast<int>(kDistortionRate),
                                    [](int n) { return fx_test::sine(440.0f, n, kDistortionRate, 0.5f); });
    out.erase(out.begin(), out.begin() + static_cast<long>(kDistortionRate / 2));
    // A sine of amplitude 0.5 has an RMS of about 0.354. Uncompensated, tanh at drive 20 would
    // turn it almost square, with an RMS above 0.9.
    EXPECT_NEAR(test_support::rms(out), 0.5 / std::sqrt(2.0), 0.05);
  }
}

TEST(Distortion, ShapeChangeCrossfadesOverTenMilliseconds) {
  Distortion d;
  const auto input = [](int n) { return fx_test::sine(220.0f, n, kDistortionRate, 0.8f); };
  std::vector<float> out = render(d, settings(8.0f, 1.0f), 4410, input);
  // The largest step of the plain soft curve is the yardstick for a click further down.
  const double steady_step = test_support::largest_step(out);

  int n = 4410;
  // The sine goes on from the index where the warm-up ended, so the shape is the only thing that
  // changes. This call already moves the crossfade by its first 1/441.
  d.process(settings(8.0f, 1.0f, DistortionShape::Fold), input(n++), kDistortionRate);
  EXPECT_EQ(d.shaper().shape(), DistortionShape::Fold);
  EXPECT_NEAR(d.shaper().crossfade_position(), 1.0f / kSamplesPer10ms, 1e-6f);
  std::vector<float> during;
  // Starts at 1 because the call that triggered the crossfade counts as its first sample.
  int samples = 1;
  while (d.shaper().crossfade_position() < 1.0f) {
    during.push_back(d.process(settings(8.0f, 1.0f, DistortionShape::Fold), input(n++), kDistortionRate));
    ++samples;
  }
  EXPECT_NEAR(samples, kSamplesPer10ms, 1);
  // Folding at drive 8 is busier than the soft curve; the crossfade adds no click beyond that.
  EXPECT_LT(test_support::largest_step(during), 4.0 * steady_step);
}

// Unlike shape_distortion, which folds an unknown value, the channel plays it as Soft.
TEST(Distortion, UnknownShapeCountsAsSoft) {
  EXPECT_EQ(render(settings(6.0f, 1.0f, static_cast<DistortionShape>(5)), 2000),
            render(settings(6.0f, 1.0f, DistortionShape::Soft), 2000));
}

TEST(Distortion, PresenceRoundsToTwentiethsOfADecibel) {
  DistortionSettings s = settings(4.0f, 1.0f);
  const std::vector<float> flat = render(s, 3000);
  s.presence_db = 0.02f;
  EXPECT_EQ(render(s, 3000), flat) << "0.02 dB rounds to 0 and bypasses the shelf";
  // 0.05 dB is one whole step, the smallest setting that has to change the output.
  s.presence_db = 0.05f;
  const std::vector<float> step = render(s, 3000);
  EXPECT_NE(step, flat);
  // 0.03 / 0.05 = 0.6 rounds up to one step, while the 0.02 above is 0.4 of a step and rounds down
  // to none.
  s.presence_db = 0.03f;
  EXPECT_EQ(render(s, 3000), step) << "0.03 dB rounds to 0.05 dB";
}

TEST(Distortion, NonFiniteInputIsProcessedAsZero) {
  Distortion with_gaps, with_zeros;
  const DistortionSettings s = settings(10.0f, 0.7f);
  for (int n = 0; n < 3000; ++n) {
    const bool gap = n % 97 == 0;
    const float x = fx_test::full_chord(n, kDistortionRate);
    // 97 is odd, so successive gaps alternate between the two: -infinity at 0, NaN at 97,
    // -infinity at 194.
    const float bad = n % 2 ? NAN : -INFINITY;
    // NaN never equals itself, so this also fails if a bad sample gets into the filter state and
    // comes out again.
    ASSERT_EQ(with_gaps.process(s, gap ? bad : x, kDistortionRate), with_zeros.process(s, gap ? 0.0f : x, kDistortionRate)) << n;
  }
}

TEST(Distortion, BiasAddsNoOffsetToSilence) {
  for (DistortionShape shape : {DistortionShape::Soft, DistortionShape::Hard, DistortionShape::Fold}) {
    SCOPED_TRACE(static_cast<int>(shape));
    DistortionSettings s = settings(20.0f, 1.0f, shape);
    // The bias alone would put a constant on the output, for instance tanh(0.7), about 0.6, for
    // Soft. The result must be exact zeros, not merely small values.
    s.bias = 0.7f;
    Distortion d;
    EXPECT_TRUE(test_support::is_exact_silence(render(d, s, 2000, [](int) { return 0.0f; })));
  }
}

TEST(Distortion, ResetMatchesAFreshChannel) {
  Distortion used;
  DistortionSettings s = settings(12.0f, 0.8f, DistortionShape::Hard);
  s.presence_db = 5.0f;
  render(used, s, 2000, [](int n) { return fx_test::full_chord(n, kDistortionRate); });
  // Any filter, delay or crossfade state that survives here would show as a difference from the
  // fresh run.
  used.reset();
  EXPECT_EQ(render(used, s, 2000, [](int n) { return fx_test::full_chord(n, kDistortionRate); }), render(s, 2000));
}

// The chain's slot beside two lone channels fed its inputs and the raw settings: every output
// of the slot must be theirs, bit for bit.
class SlotBesideLoneChannels {
 public:
  // A fatal assertion in here only returns from this method, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop at the first bad sample.
  void process(const FxSettings& fx, StereoFrame in, int n) {
    const DistortionSettings s = distortion_settings(fx);
    const StereoFrame out = slot.process(fx, in, kDistortionRate);
    ASSERT_EQ(bits(out.left), bits(left_.process(s, in.left, kDistortionRate))) << n;
    ASSERT_EQ(bits(out.right), bits(right_.process(s, in.right, kDistortionRate))) << n;
  }
  void reset() {
    // All three must be reset together, or the lone channels stop being a valid reference.
    slot.reset();
    left_.reset();
    right_.reset();
  }

  // Public so that a test can also ask whether the slot is sharing its channels.
  DistortionEffect slot;

 private:
  // Comparing bits tells -0 from +0 and lets equal NaNs match, neither of which a float comparison
  // does.
  static uint32_t bits(float x) { return std::bit_cast<uint32_t>(x); }
  Distortion left_, right_;
};

FxSettings driven(float drive, float mix) {
  FxSettings fx;
  fx.dist_drive = drive;
  fx.dist_mix = mix;
  return fx;
}

// The slot sanitises the settings once for both channels; each channel still gives the bits of
// a lone channel fed the raw settings, in range, out of range and not finite.
TEST(DistortionEffect, ChannelsShareTheSettingsAndKeepTheirOwnState) {
  FxSettings plain = driven(9.0f, 0.6f);
  plain.dist_tone = 0.3f;
  plain.dist_xover = 150.0f;
  plain.dist_low_cut = 20.0f;
  FxSettings not_finite = plain;
  not_finite.dist_drive = std::numeric_limits<float>::quiet_NaN();
  not_finite.dist_bias = std::numeric_limits<float>::infinity();
  not_finite.dist_presence = std::numeric_limits<float>::quiet_NaN();
  FxSettings out_of_range = plain;
  out_of_range.dist_mix = 3.0f;
  out_of_range.dist_keep = -1.0f;
  out_of_range.dist_low_cut = 90000.0f;
  out_of_range.dist_presence = 0.03f;
  out_of_range.dist_shape = static_cast<DistortionShape>(9);
  // Each entry runs for 500 samples on the same channels. Plain comes back at the end to show that
  // the bad settings leave no difference behind.
  const FxSettings cases[] = {plain, not_finite, out_of_range, plain};
  SlotBesideLoneChannels check;
  for (int n = 0; n < 2000; ++n) {
    // Left and right carry different signals, so swapped or mixed channel state would show.
    const StereoFrame in{fx_test::full_chord(n, kDistortionRate), fx_test::sine(330.0f, n, kDistortionRate)};
    ASSERT_NO_FATAL_FAILURE(check.process(cases[n / 500], in, n));
  }
}

// Computed once while both channels carry the same bits, the slot gives, bit for bit, what two
// channels run apart give: through the first sample that differs (a -0 beside a +0), after the
// channels meet again, and after a reset, which shares them again. NaN of one payload on both
// sides is the same bits.
TEST(DistortionEffect, SharedChannelsGiveTheBitsOfTwoChannelsApart) {
  FxSettings fx = driven(7.0f, 0.8f);
  fx.dist_presence = 4.0f;
  fx.dist_keep = 0.3f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto frame = [&](int n) -> StereoFrame {
    const float x = fx_test::full_chord(n, kDistortionRate);
    if (n == 300) return {nan, nan};
    // The two zeros compare equal as floats, so only a bit comparison sees the channels part here.
    if (n == 700) return {0.0f, -0.0f};
    if (n > 700 && n < 1100) return {x, x + fx_test::sine(330.0f, n, kDistortionRate)};
    // From 1100 on the inputs agree again, but the two channels' histories do not.
    return {x, x};
  };
  SlotBesideLoneChannels check;
  for (int n = 0; n < 3000; ++n) {
    if (n == 2000) {
      check.reset();
      EXPECT_TRUE(check.slot.shared());
    }
    // The signal starts over at 2000 with the reset, so the NaN at 300 and the split at 700 are
    // met a second time.
    ASSERT_NO_FATAL_FAILURE(check.process(fx, frame(n % 2000), n));
    // Sharing ends at 700 and does not resume when the inputs meet again at 1100; only the reset
    // brings it back.
    ASSERT_EQ(check.slot.shared(), n % 2000 < 700) << n;
  }
}

// Every setting at the ends of its range, one at a time and all together, on a full chord at
// twice its level: nothing non-finite ever leaves.
TEST(Distortion, ExtremeSettingsOnALoudChordStayFinite) {
  // The values are positional and follow the member order of DistortionSettings, so a reordered
  // struct would silently change these cases.
  DistortionSettings low{1.0f, 0.0f, 0.0f, -1.0f, 20.0f, 0.0f, 60.0f, 0.0f, DistortionShape::Soft};
  DistortionSettings high{20.0f, 1.0f, 1.0f, 1.0f, 800.0f, 12.0f, 500.0f, 1.0f, DistortionShape::Fold};
  std::vector<DistortionSettings> cases = {low, high};
  float DistortionSettings::*fields[] = {&DistortionSettings::drive,        &DistortionSettings::tone,
                                         &DistortionSettings::mix,          &DistortionSettings::bias,
                                         &DistortionSettings::low_cut_hz,   &DistortionSettings::presence_db,
                                         &DistortionSettings::crossover_hz, &DistortionSettings::keep};
  // Adds a low and a high case for each of the eight fields, which makes 18 cases with the two
  // above.
  for (auto field : fields) {
    DistortionSettings one = settings(20.0f, 1.0f, DistortionShape::Hard);
    one.*field = low.*field;
    cases.push_back(one);
    one.*field = high.*field;
    cases.push_back(one);
  }
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(::testing::Message() << "case " << c);
    for (DistortionShape shape : {DistortionShape::Soft, DistortionShape::Hard, DistortionShape::Fold}) {
      Distortion d;
      DistortionSettings s = cases[c];
      // Overrides the shape stored in the case, so each case runs with all three shapes.
      s.shape = shape;
      const std::vector<float> out = render(d, s, 2048, [](int n) { return 2.0f * fx_test::full_chord(n, kDistortionRate); });
      ASSERT_EQ(test_support::count_non_finite(out), 0u) << "shape " << static_cast<int>(shape);
    }
  }
}

}  // namespace
}  // namespace drevolt
