/*
 * Checks the stereo delay in its four modes: digital, ping-pong, tape and bucket brigade. Tests
 * build their settings with delay_settings(), drive a Delay sample by sample through render(), and
 * compare the output with a shifted input, a second instance or a measured level. The delay keeps
 * its lines, its gliding time and its mode weights between calls, so the order of renders matters:
 * a first render sets the starting state, and a later one with new settings starts the glide or
 * fade under test. Resets, moves and unusual settings are checked by comparing whole renders or
 * counting non-finite samples.
 */
#include "drevolt/effects/delay/delay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tests/drevolt/effects/effect_test_signals.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kDelayRate = 48000.0f;
constexpr float kMaxTime = 2.5f;

// The output is all echo, and cut-offs of 20 Hz and 20 kHz leave the loop filter open, so an echo
// can be compared directly with its input. Feedback is 0 unless a test asks for repeats.
FxSettings delay_settings(DelayMode mode, float time_s, float feedback = 0.0f) {
  FxSettings s;
  s.delay_type = mode;
  s.delay_time = time_s;
  s.delay_feedback = feedback;
  s.delay_mix = 1.0f;
  s.delay_low_cut = 20.0f;
  s.delay_high_cut = 20000.0f;
  return s;
}

struct Render {
  std::vector<float> left, right;
};

// `input(n)` drives the left channel and, negated, the right one.
template <typename Input>
Render render(Delay& delay, const FxSettings& s, int samples, Input input) {
  // `n` starts at 0 in each call. A test that continues a signal over several renders has to shift
  // the index inside its own input function.
  Render r;
  for (int n = 0; n < samples; ++n) {
    const float x = input(n);
    const StereoFrame out = delay.process_frame(s, x, -x);
    r.left.push_back(out.left);
    r.right.push_back(out.right);
  }
  return r;
}

// The full chord peaks at 4, so this one stays within 0.8.
float chord(int n) { return 0.2f * fx_test::full_chord(n, kDelayRate); }

TEST(Delay, LinesHoldTheLongestTimeAndTheTapeSwing) {
  // 2.5 s at 44.1 kHz takes 110250 cells and the tape swing of 1.65 ms about 72.8 more; the last
  // few cells are a margin past the furthest read.
  EXPECT_EQ(Delay(44100.0f, kMaxTime).shared_line_cells(), 110327u);
}

TEST(Delay, DigitalOpenLoopIsAnExactDelay) {
  Delay delay(kDelayRate, kMaxTime);
  const Render r = render(delay, delay_settings(DelayMode::Digital, 0.5f), 60000, chord);
  for (int n = 0; n < 60000; ++n) {
    // 0.5 s is 24000 samples. Until then the lines give zeros, and from there on the echo is the
    // chord as it was 24000 samples earlier.
    const float expected = n < 24000 ? 0.0f : chord(n - 24000);
    ASSERT_NEAR(r.left[n], expected, 1e-6f) << n;
    ASSERT_NEAR(r.right[n], -expected, 1e-6f) << n;
  }
}

TEST(Delay, TimeChangesGlideAtHalfASecondPerSecond) {
  Delay delay(kDelayRate, kMaxTime);
  // The first sample takes 0.3 s at once, which gives the glide a known start.
  render(delay, delay_settings(DelayMode::Digital, 0.3f), 10, chord);
  EXPECT_EQ(delay.current_time_s(), 0.3f);
  const FxSettings longer = delay_settings(DelayMode::Digital, 1.3f);
  for (int second = 1; second <= 2; ++second) {
    render(delay, longer, static_cast<int>(kDelayRate), chord);
    // The time should read 0.8 s after one second and 1.3 s after two, within 2 ms.
    EXPECT_NEAR(delay.current_time_s(), 0.3f + 0.5f * static_cast<float>(second), 2e-3f) << second;
  }
  EXPECT_LT(delay.current_time_s(), 1.3f);
  // The glide ends just below its target. 200 samples can add 200 * 0.5 / 48000, about 2.08 ms,
  // which covers the 2 ms allowed above, and the time must then land on 1.3 exactly.
  render(delay, longer, 200, chord);
  EXPECT_EQ(delay.current_time_s(), 1.3f);

  // After a reset the next sample takes its target at once.
  delay.reset();
  render(delay, delay_settings(DelayMode::Digital, 0.3f), 1, chord);
  EXPECT_EQ(delay.current_time_s(), 0.3f);
}

TEST(Delay, GlidingTimeBendsTheEchoPitch) {
  // While the time grows by 0.5 s per second the read falls behind at half speed: the echo of a
  // 1 kHz tone sounds at 500 Hz.
  Delay delay(kDelayRate, kMaxTime);
  // One sample fixes the time at 0.3 s, so the next render glides from its start.
  render(delay, delay_settings(DelayMode::Digital, 0.3f), 1, chord);
  const Render r = render(delay, delay_settings(DelayMode::Digital, 1.3f), 96000,
                          [](int n) { return fx_test::sine(1000.0f, n, kDelayRate, 0.5f); });
  // At sample 48000 the delay has grown to 0.8 s, so the read stands 9600 samples into the tone.
  // The glide to 1.3 s takes about 96000 samples, so the window lies wholly inside it.
  const std::span<const float> gliding = std::span<const float>(r.left).subspan(48000, 24000);
  EXPECT_NEAR(test_support::partial_frequency_hz(gliding, kDelayRate, 500.0, 0.2), 500.0, 1.0);
}

TEST(Delay, PingPongAlternatesSidesWithFeedbackGains) {
  constexpr int kT = 4800;
  for (float g : {0.0f, 0.5f, 0.9f}) {
    SCOPED_TRACE(g);
    Delay delay(kDelayRate, kMaxTime);
    const FxSettings s = delay_settings(DelayMode::PingPong, 0.1f, g);
    Render r;
    // The click enters on the left alone, unlike in render(), and the run is just long enough to
    // include the echo at 5T.
    for (int n = 0; n < 5 * kT + 10; ++n) {
      const StereoFrame out = delay.process_frame(s, n == 0 ? 1.0f : 0.0f, 0.0f);
      r.left.push_back(out.left);
      r.right.push_back(out.right);
    }
    // Left at T, 3T, 5T; right at 2T, 4T; nothing anywhere else.
    const float expected_left[] = {0.5f, 0.5f * g * g, 0.5f * g * g * g * g};
    // A click of 1 first returns at 0.5, and each change of side multiplies it by g. With g = 0.9
    // the left plays 0.5, 0.405 and 0.328, and the right 0.45 and 0.3645.
    const float expected_right[] = {0.5f * g, 0.5f * g * g * g};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.left[(2 * k + 1) * kT], expected_left[k], 1e-6f) << k;
    for (int k = 0; k < 2; ++k) EXPECT_NEAR(r.right[(2 * k + 2) * kT], expected_right[k], 1e-6f) << k;
    double elsewhere = 0.0;
    for (int n = 0; n < 5 * kT + 10; ++n) {
      if (n % kT == 0) continue;
      elsewhere = std::max({elsewhere, std::fabs(double(r.left[n])), std::fabs(double(r.right[n]))});
    }
    EXPECT_LT(elsewhere, 1e-6);
    // The right side is fed through the feedback, so with none it must stay exactly silent.
    if (g == 0.0f) {
      EXPECT_TRUE(test_support::is_exact_silence(r.right));
    }
  }
}

TEST(Delay, LoopFilterShapesTheEchoAsItsResponseSays) {
  const FxSettings base = [] {
    FxSettings s = delay_settings(DelayMode::Digital, 0.05f);
    s.delay_low_cut = 300.0f;
    s.delay_high_cut = 3000.0f;
    return s;
  }();
  for (float hz : {100.0f, 1000.0f, 8000.0f}) {
    SCOPED_TRACE(hz);
    Delay delay(kDelayRate, kMaxTime);
    const Render r = render(delay, base, 24000, [hz](int n) { return fx_test::sine(hz, n, kDelayRate, 0.5f); });
    // The echo starts after 2400 samples, so the last 12000 hold the settled tone, a whole number
    // of cycles at all three frequencies. Dividing by the RMS of a sine of amplitude 0.5 leaves
    // the gain of one pass through the filter.
    const double gain = test_support::rms(std::span<const float>(r.left).last(12000)) / (0.5 / std::sqrt(2.0));
    // The coefficients are read after the render, when they are those that shaped the echo.
    EXPECT_NEAR(gain, loop_filter_response(delay.loop_coefficients(), hz, kDelayRate), 0.01);
  }
}

TEST(Delay, SwitchingToBbdFadesOverTwentyMillisecondsAndStopsTheSharedLines) {
  Delay delay(kDelayRate, kMaxTime);
  render(delay, delay_settings(DelayMode::Digital, 0.2f), 1000, chord);
  const FxSettings bbd = delay_settings(DelayMode::Bbd, 0.2f);
  int samples_to_full = 0;
  bool shared_ran_until_then = true;
  while (delay.bbd_weight() < 1.0f && samples_to_full < 2000) {
    // The flag is read before each sample, while the weight is still below 1, so it covers the
    // whole fade up to the sample that completes it.
    shared_ran_until_then = shared_ran_until_then && delay.shared_lines_active();
    render(delay, bbd, 1, chord);
    ++samples_to_full;
  }
  // 20 ms at 48 kHz is 960 samples.
  EXPECT_NEAR(samples_to_full, 960, 1);
  EXPECT_TRUE(shared_ran_until_then);
  // The sample that reaches full weight no longer runs them.
  EXPECT_FALSE(delay.shared_lines_active());
}

TEST(Delay, ModelsRestartFromSilenceAfterAPause) {
  // A burst enters the shared lines; a trip through Bbd and back must not bring its echo back,
  // and the bucket brigade never heard it.
  constexpr int kT = 9600;
  for (bool via_bbd : {false, true}) {
    SCOPED_TRACE(via_bbd);
    Delay delay(kDelayRate, kMaxTime);
    render(delay, delay_settings(DelayMode::Digital, 0.2f), 100, chord);
    const auto silence = [](int) { return 0.0f; };
    render(delay, delay_settings(DelayMode::Digital, 0.2f), 100, silence);
    // 1500 samples outlast the 960-sample fade, so the shared lines really stop before the delay
    // returns to digital.
    if (via_bbd) render(delay, delay_settings(DelayMode::Bbd, 0.2f), 1500, silence);
    // The burst's echo is due 9600 samples after it went in. That falls inside this render on both
    // paths: from sample 9400 without the detour and from 7900 with it.
    const Render r = render(delay, delay_settings(DelayMode::Digital, 0.2f), kT, silence);
    const double echo = test_support::peak(r.left);
    if (via_bbd) {
      EXPECT_LT(echo, 1e-3);
    } else {
      EXPECT_GT(echo, 0.1);
    }
  }
}

TEST(Delay, TapeWobblesTheEchoPitchWithWowAndFlutter) {
  // A steady tone's echo through the tape drifts in pitch: the read swings by up to 1.65 ms.
  Delay digital(kDelayRate, kMaxTime);
  Delay tape(kDelayRate, kMaxTime);
  const auto tone = [](int n) { return fx_test::sine(1000.0f, n, kDelayRate, 0.1f); };
  const Render steady = render(digital, delay_settings(DelayMode::Digital, 0.1f), 96000, tone);
  const Render wobbly = render(tape, delay_settings(DelayMode::Tape, 0.1f), 96000, tone);
  double largest_difference = 0.0;
  // The first 4800 samples come before the steady echo and would say nothing about pitch.
  for (int n = 4800; n < 96000; ++n) {
    largest_difference = std::max(largest_difference, std::fabs(double(steady.left[n]) - wobbly.left[n]));
  }
  // 1.65 ms is more than a period of 1 kHz: the two echoes fall fully out of phase at times.
  EXPECT_GT(largest_difference, 0.15);
  // The tape plays the tone below its input level of 0.1, so the difference above comes from the
  // moving phase and not from a louder echo.
  EXPECT_LT(test_support::peak(wobbly.left), 0.1);
}

// The read delay of the left channel in samples, from a slow sawtooth ramp: the cubic read is
// exact on a ramp, and the ramp stays small enough that the tape's saturation bends it by well
// under a sample. Samples whose read may straddle a reset of the ramp (within the swing plus the
// interpolator's reach) are left out.
std::vector<float> tape_read_delays(float time_s, int samples) {
  constexpr int kPeriod = 8192;
  constexpr int kStraddle = 100;
  constexpr float kSlope = 1e-6f;
  Delay delay(kDelayRate, kMaxTime);
  const Render r = render(delay, delay_settings(DelayMode::Tape, time_s), samples,
                          [](int n) { return kSlope * static_cast<float>(n % kPeriod); });
  const int nominal = static_cast<int>(std::lround(time_s * kDelayRate));
  std::vector<float> delays;
  // Starting one full ramp in skips the time before the first echo and keeps n - nominal positive,
  // as long as the delay is shorter than the ramp's period.
  for (int n = kPeriod; n < samples; ++n) {
    // This is where on the ramp a read at the nominal delay would land. Near either end of the
    // ramp, the real read could mix samples from before and after the jump.
    const int read_phase = (n - nominal) % kPeriod;
    if (read_phase < kStraddle || read_phase > kPeriod - kStraddle) continue;
    const float position = r.left[n] / kSlope;
    // Output divided by slope gives the ramp position that was read, and its distance from the
    // current position is the delay. Adding the period before fmod handles a read from the ramp
    // before: at position 100 with 3492 read, 100 - 3492 + 8192 = 4800 samples, which is 0.1 s.
    delays.push_back(std::fmod(static_cast<float>(n % kPeriod) - position + kPeriod, kPeriod));
  }
  return delays;
}

TEST(Delay, TapeSwingsByOnePointSixFiveMillisecondsAndLessForShortTimes) {
  struct Case {
    float time_s;
    float swing_samples;
  };
  // 1.65 ms at 48 kHz is 79.2 samples; at 1 ms the swing shrinks to 1/3.3 of that.
  const Case cases[] = {{0.1f, 79.2f}, {0.0033f, 79.2f}, {0.001f, 79.2f * 0.001f / 0.0033f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time_s);
    const std::vector<float> d = tape_read_delays(c.time_s, 3 * static_cast<int>(kDelayRate));
    const auto [lo, hi] = std::minmax_element(d.begin(), d.end());
    const float nominal = c.time_s * kDelayRate;
    // The swing never exceeds half the delay here. At 3.3 ms, 158.4 samples, it still has its full
    // 79.2, while at 1 ms the read moves between 24 and 72 samples around 48.
    EXPECT_NEAR(*hi - nominal, c.swing_samples, 1.5f);
    EXPECT_NEAR(nominal - *lo, c.swing_samples, 1.5f);
    // The read never reaches the sample being written.
    EXPECT_GE(*lo, 1.0f);
  }
}

TEST(Delay, ModeWeightsFadeInTheirOwnTimes) {
  struct Case {
    const char* name;
    DelayMode to;
    float (Delay::*weight)() const;
    int samples;
  };
  // 200 ms for the tape, 10 ms for ping-pong, 20 ms for the bucket brigade at 48 kHz.
  const Case cases[] = {{"tape", DelayMode::Tape, &Delay::tape_weight, 9600},
                        {"ping-pong", DelayMode::PingPong, &Delay::ping_pong_weight, 480},
                        {"bucket brigade", DelayMode::Bbd, &Delay::bbd_weight, 960}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Delay delay(kDelayRate, kMaxTime);
    // Running in digital first holds the weight at 0, so the count below covers the whole fade.
    render(delay, delay_settings(DelayMode::Digital, 0.1f), 100, chord);
    int samples = 0;
    // The limit of 20000 ends the loop if the weight never reaches 1; the longest fade expected is
    // 9600.
    while ((delay.*c.weight)() < 1.0f && samples < 20000) {
      render(delay, delay_settings(c.to, 0.1f), 1, chord);
      ++samples;
    }
    EXPECT_NEAR(samples, c.samples, 1);
  }
}

TEST(Delay, PingPongStaysWeightedWhileTheBucketBrigadePlays) {
  Delay delay(kDelayRate, kMaxTime);
  render(delay, delay_settings(DelayMode::PingPong, 0.1f), 100, chord);
  render(delay, delay_settings(DelayMode::Bbd, 0.1f), 2000, chord);
  // Ping-pong keeps its weight under the bucket brigade and drops it only on the way to digital.
  // Each render of 2000 samples is longer than the 480 and 960 samples these two fades need.
  EXPECT_EQ(delay.ping_pong_weight(), 1.0f);
  render(delay, delay_settings(DelayMode::Digital, 0.1f), 2000, chord);
  EXPECT_EQ(delay.ping_pong_weight(), 0.0f);
  EXPECT_EQ(delay.bbd_weight(), 0.0f);
}

TEST(Delay, ResetMatchesAFreshDelay) {
  for (DelayMode mode : {DelayMode::Digital, DelayMode::PingPong, DelayMode::Tape}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const FxSettings s = delay_settings(mode, 0.05f, 0.6f);
    Delay fresh(kDelayRate, kMaxTime);
    Delay used(kDelayRate, kMaxTime);
    // 20000 samples are more than eight delay times of 2400 with feedback, so the lines are full
    // of repeats that the reset has to remove. The time and the tape's motion must also start over
    // for the renders to match exactly.
    render(used, s, 20000, chord);
    used.reset();
    const Render a = render(fresh, s, 10000, chord);
    const Render b = render(used, s, 10000, chord);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
  }
}

TEST(Delay, RepeatsAreBitIdenticalInEveryMode) {
  for (DelayMode mode : {DelayMode::Digital, DelayMode::PingPong, DelayMode::Tape, DelayMode::Bbd}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const FxSettings s = delay_settings(mode, 0.03f, 0.7f);
    Delay a(kDelayRate, kMaxTime);
    Delay b(kDelayRate, kMaxTime);
    // The two instances share nothing but their arguments, so any noise or wobble must start from
    // the same state in both.
    EXPECT_EQ(render(a, s, 8000, chord).left, render(b, s, 8000, chord).left);
  }
}

TEST(Delay, ExtremeSettingsStayFinite) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    const char* name;
    float time, feedback, low_cut, high_cut;
  };
  // These settings lie far outside normal use: a time of 100 s against a maximum of 2.5 s, a
  // feedback of 10 that would grow without limit if used as it stands, and a low cut above the
  // high cut.
  const Case cases[] = {
      {"longest, full feedback", 100.0f, 10.0f, 20.0f, 20000.0f},
      {"shortest, negative feedback", 0.0f, -5.0f, 1e9f, -1e9f},
      {"non-finite time and feedback", nan, nan, 300.0f, 3000.0f},
      {"infinite time, non-finite cut-offs", inf, inf, nan, inf},
  };
  for (const Case& c : cases) {
    for (DelayMode mode : {DelayMode::Digital, DelayMode::PingPong, DelayMode::Tape, DelayMode::Bbd}) {
      SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(static_cast<int>(mode)));
      Delay delay(kDelayRate, kMaxTime);
      FxSettings s = delay_settings(mode, c.time, c.feedback);
      s.delay_low_cut = c.low_cut;
      s.delay_high_cut = c.high_cut;
      // A loud chord, 4 at its peaks.
      const Render r = render(delay, s, 20000, [](int n) { return fx_test::full_chord(n, kDelayRate); });
      EXPECT_EQ(test_support::count_non_finite(r.left) + test_support::count_non_finite(r.right), 0u);
    }
  }
}

TEST(Delay, AMovedDelayKeepsItsLines) {
  for (DelayMode mode : {DelayMode::Digital, DelayMode::Bbd}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const FxSettings s = delay_settings(mode, 0.02f, 0.6f);
    Delay kept(kDelayRate, kMaxTime);
    Delay source(kDelayRate, kMaxTime);
    render(kept, s, 2000, chord);
    render(source, s, 2000, chord);
    Delay moved = std::move(source);
    // render() counts from 0 again, so the chord is shifted by the 2000 samples already played to
    // carry on without a jump.
    const auto later = [](int n) { return chord(n + 2000); };
    // At 0.02 s the echoes return after 960 samples, so the moved instance soon plays what was
    // written before the move and must match the one that stayed.
    EXPECT_EQ(render(kept, s, 4000, later).left, render(moved, s, 4000, later).left);
  }
}

// A stored mode number can lie past the known modes. At 0.01 s, 480 samples, the render holds
// several repeats, so the feedback path is compared as well as the first echo.
TEST(Delay, StoredModesPastBbdPlayAsDigital) {
  Delay digital(kDelayRate, kMaxTime);
  Delay unknown(kDelayRate, kMaxTime);
  EXPECT_EQ(render(digital, delay_settings(DelayMode::Digital, 0.01f, 0.5f), 3000, chord).left,
            render(unknown, delay_settings(static_cast<DelayMode>(7), 0.01f, 0.5f), 3000, chord).left);
}

}  // namespace
}  // namespace drevolt
