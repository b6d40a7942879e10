/*
 * Checks the chorus by its sound and by the delay at which it reads its lines. Sound tests feed a
 * chord through render() and compare two instances or look for steps, silence and non-finite
 * samples. Delay tests send a ramp through measure_delays(), where the output level tells how long
 * ago a sample was written. A Chorus carries state from sample to sample, so tests that compare
 * two of them give both the same history, and tests of a fade first run the old setting before
 * they change it.
 */
#include "drevolt/effects/chorus/chorus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/drevolt/effects/effect_test_signals.h"
#include "tests/drevolt/effects/modulated_delay_probe.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kChorusRate = 44100.0f;
constexpr int kSamplesPer10ms = 441;
// A slope small enough that the ramp stays precise in float over seconds.
constexpr float kRampSlope = 1e-3f;
// The tempo sync hands the chorus its rate in Hz: at 120 BPM a quarter note is half a second.
constexpr float kQuarterNoteAt120BpmHz = 2.0f;

// Fully wet, so the output shows the line reads without the dry input. The tone sits at 20 kHz,
// where the filter is off, and a test that needs one voice, drift or a darker tone changes just
// that field.
FxSettings chorus_settings() {
  FxSettings s;
  s.chorus_rate = 0.6f;
  s.chorus_depth = 4.0f;
  s.chorus_delay = 12.0f;
  s.chorus_mix = 1.0f;
  s.chorus_voices = 2;
  s.chorus_spread = 1.0f;
  s.chorus_phase = 90.0f;
  s.chorus_tone = 20000.0f;
  return s;
}

// The delay, in samples, at which a one-voice chorus reads each channel, after the input fade.
constexpr fx_test::RampProbe kProbe{kRampSlope, 2 * kSamplesPer10ms, 0.0f};

// `start` is the chord's sample index. A test that renders in several calls passes the count so
// far, or the chord would jump back to its beginning and add a step of its own. The right input is
// half the left, so the channels differ.
std::vector<StereoFrame> render(Chorus& chorus, const FxSettings& s, int samples, int start = 0) {
  std::vector<StereoFrame> out;
  for (int n = start; n < start + samples; ++n) {
    const float x = fx_test::full_chord(n, kChorusRate);
    out.push_back(chorus.process(s, {x, 0.5f * x}));
  }
  return out;
}

TEST(Chorus, LinesHoldFortyFiveMillisecondsAndFourCells) {
  // 45 ms at 44.1 kHz is 1984.5 samples, cut to 1984; at 48 kHz it is exactly 2160.
  EXPECT_EQ(Chorus(kChorusRate).line_cells(), 1984u + 4u);
  EXPECT_EQ(Chorus(48000.0f).line_cells(), 2160u + 4u);
}

TEST(Chorus, SyncedQuarterNoteAt120BpmMovesAtTwoHertz) {
  Chorus chorus(kChorusRate);
  FxSettings s = chorus_settings();
  s.chorus_voices = 1;
  s.chorus_rate = kQuarterNoteAt120BpmHz;
  // Two seconds hold about four sweeps at 2 Hz, enough to average the period. The rate divided by
  // the period in samples gives Hz.
  const fx_test::MeasuredDelays d = fx_test::measure_delays(chorus, s, 2 * static_cast<int>(kChorusRate), kProbe);
  EXPECT_NEAR(kChorusRate / fx_test::mean_period(d.left), 2.0, 0.005);
  // Base 12 ms, depth 4 ms: the read sweeps 8 .. 16 ms.
  EXPECT_NEAR(test_support::peak(d.left), 16.0 * kChorusRate / 1000.0, 0.5);
}

TEST(Chorus, OneVoiceReadsBothLinesEachWithItsOwnDriftAndIgnoresSpread) {
  FxSettings s = chorus_settings();
  s.chorus_voices = 1;
  Chorus still(kChorusRate);
  const fx_test::MeasuredDelays steady = fx_test::measure_delays(still, s, 4410, kProbe);
  EXPECT_EQ(steady.left, steady.right) << "without drift both lines read at one delay";

  s.chorus_drift = 1.0f;
  Chorus drifting(kChorusRate);
  const fx_test::MeasuredDelays wander = fx_test::measure_delays(drifting, s, 2 * static_cast<int>(kChorusRate), kProbe);
  double largest_difference = 0.0;
  for (std::size_t i = 0; i < wander.left.size(); ++i) {
    largest_difference = std::max(largest_difference, static_cast<double>(std::fabs(wander.left[i] - wander.right[i])));
  }
  EXPECT_GT(largest_difference, 2.0);
  // Each line drifts by up to 1.6 ms either way, so the two can part by at most 3.2 ms, about 141
  // samples, with half a sample allowed for measuring.
  EXPECT_LT(largest_difference, 2.0 * 1.6 * kChorusRate / 1000.0 + 0.5);

  // One voice is centred whatever the spread, so spread 0 and 1 must give the same output even
  // with the drift running.
  s.chorus_spread = 0.0f;
  Chorus a(kChorusRate), b(kChorusRate);
  FxSettings wide = s;
  wide.chorus_spread = 1.0f;
  EXPECT_TRUE(fx_test::same(render(a, s, 2000), render(b, wide, 2000)));
}

TEST(Chorus, DepthBeyondTheBaseDelayStopsOneSampleShort) {
  FxSettings s = chorus_settings();
  s.chorus_voices = 1;
  s.chorus_delay = 1.0f;
  s.chorus_depth = 15.0f;
  s.chorus_drift = 1.0f;
  s.chorus_rate = 5.0f;
  Chorus chorus(kChorusRate);
  const fx_test::MeasuredDelays d = fx_test::measure_delays(chorus, s, static_cast<int>(kChorusRate), kProbe);
  // 1 ms is 44.1 samples. A depth of 15 ms is cut to 43.1 so that the read stops one sample short
  // of the write, which gives a sweep from 1 to 87.2 samples. Drift at full must not push either
  // end further.
  const double base = kChorusRate / 1000.0;
  for (const std::vector<float>* channel : {&d.left, &d.right}) {
    const auto [lo, hi] = std::minmax_element(channel->begin(), channel->end());
    EXPECT_NEAR(*lo, 1.0, 0.01) << "no voice reads closer than one sample";
    EXPECT_NEAR(*hi, 2.0 * base - 1.0, 0.01) << "the drift has no headroom left";
  }
}

TEST(Chorus, VoiceCountCrossfadesOverTenMillisecondsAndALaterChangeWaits) {
  Chorus chorus(kChorusRate);
  FxSettings s = chorus_settings();
  // The longest read here is 16 ms, about 706 samples, so after 2000 the voices read real signal
  // and a bad crossfade would be heard as a step.
  render(chorus, s, 2000);
  s.chorus_voices = 4;
  std::vector<StereoFrame> out = render(chorus, s, 100, 2000);
  EXPECT_EQ(chorus.voice_count(), 4);
  // The fade to 4 voices lasts 441 samples and has run for 100, so this request arrives in the
  // middle of it. The count below starts at 100 to include those.
  s.chorus_voices = 3;
  int samples = 100;
  while (chorus.voice_crossfade() < 1.0f) {
    const std::vector<StereoFrame> more = render(chorus, s, 1, 2000 + samples);
    out.push_back(more[0]);
    ASSERT_EQ(chorus.voice_count(), 4) << "the change to 3 waits for the crossfade";
    ++samples;
  }
  EXPECT_NEAR(samples, kSamplesPer10ms, 1);
  // One more sample picks up the waiting request for 3 voices and starts a new crossfade, which
  // puts the weight below 1 again.
  render(chorus, s, 1, 2000 + samples);
  EXPECT_EQ(chorus.voice_count(), 3);
  EXPECT_LT(chorus.voice_crossfade(), 1.0f);

  std::vector<float> left;
  for (const StereoFrame& f : out) left.push_back(f.left);
  EXPECT_LT(test_support::largest_step(left), 0.3) << "a 2 kHz-limited chord moves less than this per sample";
}

TEST(Chorus, ShapeMorphsToTriangleOverTwentyMilliseconds) {
  Chorus chorus(kChorusRate);
  FxSettings s = chorus_settings();
  s.chorus_shape = LfoShape::Triangle;
  render(chorus, s, 1);
  EXPECT_EQ(chorus.shape_morph(), 1.0f) << "the first sample takes the shape at once";
  s.chorus_shape = LfoShape::Sine;
  int samples = 0;
  // The limit of 10000 ends the loop if the morph never arrives; the expected length is 20 ms, 882
  // samples.
  while (chorus.shape_morph() > 0.0f && samples < 10000) {
    render(chorus, s, 1, samples);
    ++samples;
  }
  EXPECT_NEAR(samples, 2 * kSamplesPer10ms, 1);
}

TEST(Chorus, ToneAtTwentyKilohertzIsOffAndSwitchingItOnDoesNotStep) {
  FxSettings s = chorus_settings();
  Chorus off(kChorusRate), above(kChorusRate);
  FxSettings beyond = s;
  beyond.chorus_tone = 25000.0f;
  EXPECT_TRUE(fx_test::same(render(off, s, 3000), render(above, beyond, 3000)));

  Chorus plain(kChorusRate), toned(kChorusRate);
  // Both instances get the same 3000 samples of history, so any later difference comes from the
  // tone alone.
  render(plain, s, 3000);
  render(toned, s, 3000);
  FxSettings dark = s;
  dark.chorus_tone = 1000.0f;
  const std::vector<StereoFrame> a = render(plain, s, 200, 3000);
  const std::vector<StereoFrame> b = render(toned, dark, 200, 3000);
  EXPECT_EQ(a[0].left, b[0].left) << "the filter starts from the wet signal";
  EXPECT_EQ(a[0].right, b[0].right);
  EXPECT_FALSE(fx_test::same(a, b));
}

TEST(Chorus, InputFadesIntoTheLinesWhileTheDryTermIsImmediate) {
  Chorus chorus(kChorusRate);
  FxSettings s = chorus_settings();
  s.chorus_mix = 0.5f;
  s.chorus_delay = 1.0f;
  s.chorus_depth = 0.0f;
  // A constant 1: the dry half is there at once; the wet half reads the faded writes.
  const StereoFrame first = chorus.process(s, {1.0f, 1.0f});
  // The wet half reads 1 ms back, where nothing has been written yet, so the first output is the
  // dry half: 0.5 * 1.
  EXPECT_EQ(first.left, 0.5f);
  float out = 0.0f;
  // By the last pass the input fade is over and the 44-sample delay has passed, so the wet half
  // adds its own 0.5.
  for (int n = 1; n < 1000; ++n) out = chorus.process(s, {1.0f, 1.0f}).left;
  EXPECT_FLOAT_EQ(out, 1.0f);
}

TEST(Chorus, NonFiniteInputEntersTheLinesAsZero) {
  Chorus chorus(kChorusRate);
  FxSettings s = chorus_settings();
  chorus.process(s, {NAN, INFINITY});
  std::vector<float> left;
  // The run goes well past the longest read of about 706 samples, so a NaN or infinity kept in a
  // line would have come out by then.
  for (int n = 1; n < 2000; ++n) left.push_back(chorus.process(s, {0.0f, 0.0f}).left);
  EXPECT_TRUE(test_support::is_exact_silence(left));
}

TEST(Chorus, ResetMatchesAFreshChorus) {
  FxSettings s = chorus_settings();
  // Voices, drift, tone and shape are all in use, so state left over from any of them would make
  // the reset instance differ from the fresh one.
  s.chorus_voices = 3;
  s.chorus_drift = 0.8f;
  s.chorus_tone = 3000.0f;
  s.chorus_shape = LfoShape::Triangle;
  Chorus used(kChorusRate), fresh(kChorusRate);
  render(used, s, 30000);
  used.reset();
  EXPECT_TRUE(fx_test::same(render(used, s, 30000), render(fresh, s, 30000)));
}

TEST(Chorus, AMovedChorusKeepsItsLines) {
  const FxSettings s = chorus_settings();
  Chorus original(kChorusRate), twin(kChorusRate);
  render(original, s, 3000);
  render(twin, s, 3000);
  Chorus moved = std::move(original);
  // The moved instance goes on from sample 3000 against a twin with the same past. Lost or stale
  // line contents would show within the first delay time.
  EXPECT_TRUE(fx_test::same(render(moved, s, 3000, 3000), render(twin, s, 3000, 3000)));
}

TEST(Chorus, ExtremeSettingsOnAFullChordStayFinite) {
  FxSettings lo = chorus_settings(), hi = chorus_settings();
  lo.chorus_rate = 0.05f, hi.chorus_rate = 10.0f;
  lo.chorus_depth = 0.0f, hi.chorus_depth = 15.0f;
  lo.chorus_delay = 1.0f, hi.chorus_delay = 25.0f;
  lo.chorus_mix = 0.0f, hi.chorus_mix = 1.0f;
  lo.chorus_voices = 1, hi.chorus_voices = 4;
  lo.chorus_spread = 0.0f, hi.chorus_spread = 1.0f;
  lo.chorus_phase = 0.0f, hi.chorus_phase = 180.0f;
  lo.chorus_tone = 1000.0f, hi.chorus_tone = 20000.0f;
  lo.chorus_drift = 0.0f, hi.chorus_drift = 1.0f;
  hi.chorus_shape = LfoShape::Triangle;
  for (const FxSettings& s : {lo, hi}) {
    // The gain table has four voices, so 0 and 200 test counts outside it on both sides.
    for (std::uint8_t voices : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{4}, std::uint8_t{200}}) {
      SCOPED_TRACE(::testing::Message() << "rate " << s.chorus_rate << " voices " << int{voices});
      FxSettings v = s;
      v.chorus_voices = voices;
      Chorus chorus(kChorusRate);
      for (const StereoFrame& f : render(chorus, v, 8192)) {
        ASSERT_TRUE(std::isfinite(f.left) && std::isfinite(f.right));
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
