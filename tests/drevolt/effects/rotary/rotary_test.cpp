/*
 * Runs a Rotary one frame at a time at a low sample rate and judges it both by the speeds and
 * phases it reports and by the sound it returns. Time passes for the rotors through processed
 * frames, so a test first feeds silence until the speeds are where it needs them and then feeds a
 * tone or chord to measure. Rotation is read back from the sound by finding the lag at which the
 * tone's level repeats. Comparisons between settings use fresh instances with the same history, so
 * that a difference can come from the setting alone.
 */
#include "drevolt/effects/rotary/rotary.h"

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

// A low rate keeps the long glides quick to simulate; the rotary runs at 8 kHz or above.
constexpr float kRotaryRate = 16000.0f;

// Common starting point: centred balance and a spread of 120. Tests copy it and override the
// fields they study; the brake is left at the default of FxSettings.
FxSettings rotary_settings(RotarySpeed speed) {
  FxSettings s;
  s.rotary_speed = speed;
  s.rotary_distance = 1.0f;
  s.rotary_spread = 120.0f;
  s.rotary_balance = 0.0f;
  s.rotary_mix = 1.0f;
  return s;
}

struct Render {
  std::vector<float> left, right;
};

// Feeds the same sine to both inputs. The tone restarts at n = 0 on each call while the rotary
// keeps its state, so two calls in a row join up for the rotors but not for the tone.
Render render(Rotary& rotary, const FxSettings& s, int samples, float tone_hz, float level = 0.5f) {
  Render r;
  for (int n = 0; n < samples; ++n) {
    const float x = fx_test::sine(tone_hz, n, kRotaryRate, level);
    const StereoFrame out = rotary.process_frame(s, x, x);
    r.left.push_back(out.left);
    r.right.push_back(out.right);
  }
  return r;
}

// Lets the rotors turn for a while without sound: a tone of 0 Hz is silence, yet each frame still
// advances the speed glides and phases.
void run(Rotary& rotary, const FxSettings& s, double seconds) {
  render(rotary, s, static_cast<int>(seconds * kRotaryRate), 0.0f);
}

// The level of a tone over windows of 2 ms.
std::vector<float> envelope(std::span<const float> signal) {
  // Must agree with the 32.0 in rotation_rate, which turns windows into seconds. A tone of 3000 Hz
  // fits six whole cycles into a window, but 400 Hz only 0.8 of one, so the drum's envelope also
  // carries a ripple that repeats every five windows.
  constexpr std::size_t kWindow = 32;
  std::vector<float> e;
  for (std::size_t i = 0; i + kWindow <= signal.size(); i += kWindow) {
    e.push_back(static_cast<float>(test_support::rms(signal.subspan(i, kWindow))));
  }
  return e;
}

// The rotation rate in turns per second from the period of the tone's level: the lag, near the
// expected period, at which the envelope best matches itself. Interference between the direct
// and the reflected sound shapes the envelope, but a whole turn always repeats it.
double rotation_rate(std::span<const float> signal, double expected_hz) {
  const std::vector<float> e = envelope(signal);
  const double windows_per_second = kRotaryRate / 32.0;
  // At 500 windows per second a horn at 6.7 turns per second repeats after about 74.6 windows,
  // which gives a search from 52 to 97. Staying within 30 % keeps half a turn and two turns out of
  // the search, as either could match well too.
  const auto expected_lag = windows_per_second / expected_hz;
  const auto lo = static_cast<std::size_t>(0.7 * expected_lag);
  const auto hi = static_cast<std::size_t>(1.3 * expected_lag);
  // Without removing the mean, the steady part of the level would correlate at any lag and flatten
  // the peak.
  double mean = 0.0;
  for (float v : e) mean += v;
  mean /= static_cast<double>(e.size());
  // The scores reach one lag beyond the search on both sides, because the parabola below needs
  // both neighbours even when the best lag is lo or hi. This relies on lo being at least 1; at 0
  // the unsigned lo - 1 would wrap.
  std::vector<double> score(hi + 2, 0.0);
  for (std::size_t lag = lo - 1; lag <= hi + 1; ++lag) {
    double sum = 0.0, norm_a = 0.0, norm_b = 0.0;
    for (std::size_t i = 0; i + lag < e.size(); ++i) {
      const double a = e[i] - mean, b = e[i + lag] - mean;
      sum += a * b;
      norm_a += a * a;
      norm_b += b * b;
    }
    // Dividing by the energy of the two overlapping stretches makes lags comparable: a longer lag
    // sums fewer products and would otherwise score lower for that reason alone.
    score[lag] = sum / std::sqrt(norm_a * norm_b);
  }
  std::size_t best = lo;
  for (std::size_t lag = lo; lag <= hi; ++lag) {
    if (score[lag] > score[best]) best = lag;
  }
  // A parabola through the best lag and its neighbours places the peak between windows.
  const double l = score[best - 1], c = score[best], r = score[best + 1];
  // With scores 0.8, 1.0 and 0.9 the offset is 0.5 * -0.1 / -0.3, about 0.17 of a window towards
  // the higher neighbour. At a lag near 75 a whole window is 1.3 % of the rate, more than the 1 %
  // the test allows, so whole lags would be too coarse.
  const double offset = 0.5 * (l - r) / (l - 2.0 * c + r);
  return windows_per_second / (static_cast<double>(best) + offset);
}

TEST(Rotary, LinesHoldSixMetresOfTravelAsAPowerOfTwo) {
  // Sound covers six metres in about 17.5 ms, which is 840 cells at 48 kHz and 140 at 8 kHz,
  // rounded up to 1024 and 256. A line sized for 4 kHz would need just 70 cells and come out at
  // 128, so 256 shows that the rate was raised first.
  EXPECT_EQ(Rotary(48000.0f).line_cells(), 1024u);
  EXPECT_EQ(Rotary(4000.0f).line_cells(), 256u);  // runs at 8 kHz
}

TEST(Rotary, HornAndDrumTurnAtTheirRatesAsHeardInTheOutput) {
  struct Case {
    const char* name;
    RotarySpeed speed;
    float tone_hz;  // inside the rotor's band
    float balance;  // favours that rotor
    double expected_hz;
    double settle_s;
    double measure_s;
  };
  // The drum settles for 18 s against the horn's 5 s because its glides are much longer. The slow
  // cases are measured for 6 s, a little over four turns, so that enough signal still overlaps at
  // a lag of 1.3 turns.
  const Case cases[] = {
      {"horn slow", RotarySpeed::Slow, 3000.0f, 1.0f, 0.7333333333333333, 5.0, 6.0},
      {"horn fast", RotarySpeed::Fast, 3000.0f, 1.0f, 6.7, 5.0, 2.0},
      {"drum slow", RotarySpeed::Slow, 400.0f, -1.0f, 0.7, 18.0, 6.0},
      {"drum fast", RotarySpeed::Fast, 400.0f, -1.0f, 6.2, 18.0, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rotary rotary(kRotaryRate);
    FxSettings s = rotary_settings(c.speed);
    s.rotary_balance = c.balance;
    run(rotary, s, c.settle_s);
    const Render r = render(rotary, s, static_cast<int>(c.measure_s * kRotaryRate), c.tone_hz);
    // The envelope gives the rate without its direction, so the drum is expected at a positive
    // rate here although its speed is negative.
    EXPECT_NEAR(rotation_rate(r.left, c.expected_hz), c.expected_hz, 0.01 * c.expected_hz);
  }
}

TEST(Rotary, DrumTurnsAgainstTheHorn) {
  Rotary rotary(kRotaryRate);
  run(rotary, rotary_settings(RotarySpeed::Fast), 1.0);
  EXPECT_GT(rotary.horn().speed(), 0.0);
  EXPECT_LT(rotary.drum().speed(), 0.0);
}

// The share of a speed change still left after `seconds`, measured from the moment of the switch.
double remaining_after(Rotary& rotary, const Rotor& rotor, const FxSettings& to, double target, double seconds) {
  const double start = rotor.speed();
  run(rotary, to, seconds);
  return (rotor.speed() - target) / (start - target);
}

TEST(Rotary, SpeedsCoverNinetyFivePercentOfAChangeInTheirGlideTimes) {
  struct Case {
    const char* name;
    RotarySpeed from, to;
    bool brake;
    bool horn;
    double target, seconds;
  };
  // Drum targets are negative because it turns against the horn. The brake cases keep Fast
  // selected on both sides, so the brake alone causes the change, and their target is 0.
  const Case cases[] = {
      {"horn speeds up", RotarySpeed::Slow, RotarySpeed::Fast, false, true, 6.7, 1.8},
      {"drum speeds up", RotarySpeed::Slow, RotarySpeed::Fast, false, false, -6.2, 7.0},
      {"horn slows down", RotarySpeed::Fast, RotarySpeed::Slow, false, true, 0.7333333333333333, 2.4},
      {"drum slows down", RotarySpeed::Fast, RotarySpeed::Slow, false, false, -0.7, 5.5},
      {"horn brakes", RotarySpeed::Fast, RotarySpeed::Fast, true, true, 0.0, 0.6},
      {"drum brakes", RotarySpeed::Fast, RotarySpeed::Fast, true, false, 0.0, 1.375},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rotary rotary(kRotaryRate);
    // Three seconds need not bring a rotor to its full speed: the share is taken from whatever
    // speed it has at the switch.
    run(rotary, rotary_settings(c.from), 3.0);
    FxSettings to = rotary_settings(c.to);
    to.rotary_brake = c.brake;
    const Rotor& rotor = c.horn ? rotary.horn() : rotary.drum();
    EXPECT_NEAR(remaining_after(rotary, rotor, to, c.target, c.seconds), 0.05, 0.001);
  }
}

TEST(Rotary, BrakeStopsBothRotorsAndReleasingItReturnsToTheSelectedSpeed) {
  Rotary rotary(kRotaryRate);
  FxSettings s = rotary_settings(RotarySpeed::Fast);
  run(rotary, s, 20.0);
  s.rotary_brake = true;
  run(rotary, s, 3.5);
  // Exactly zero, not nearly: a rotor left with a tiny speed would creep on, and the phases
  // compared after another half second would differ.
  EXPECT_EQ(rotary.horn().speed(), 0.0);
  EXPECT_EQ(rotary.drum().speed(), 0.0);
  const double horn_phase = rotary.horn_phase(), drum_phase = rotary.drum_phase();
  run(rotary, s, 0.5);
  EXPECT_EQ(rotary.horn_phase(), horn_phase);
  EXPECT_EQ(rotary.drum_phase(), drum_phase);

  // The selected speed stayed at Fast while the brake was on, so releasing it is enough to bring
  // both rotors back.
  s.rotary_brake = false;
  run(rotary, s, 30.0);
  EXPECT_NEAR(rotary.horn().speed(), 6.7, 1e-3);
  EXPECT_NEAR(rotary.drum().speed(), -6.2, 1e-3);
}

TEST(Rotary, StopDeceleratesAndLeavesTheRotorsWhereTheyWere) {
  Rotary rotary(kRotaryRate);
  run(rotary, rotary_settings(RotarySpeed::Slow), 10.0);
  const FxSettings stop = rotary_settings(RotarySpeed::Stop);
  // Decelerating, not braking: after the brake time the horn still turns.
  run(rotary, stop, 0.6);
  // Under the brake 5 % of 0.733 would be left by now, about 0.04, so a speed above 0.1 tells the
  // two kinds of stopping apart.
  EXPECT_GT(rotary.horn().speed(), 0.1);
  run(rotary, stop, 30.0);
  EXPECT_EQ(rotary.horn().speed(), 0.0);
  EXPECT_EQ(rotary.drum().speed(), 0.0);
  const double horn_phase = rotary.horn_phase();
  // The rotors halt at whatever angle they have reached and are not turned back to zero.
  EXPECT_GT(horn_phase, 0.0);
  run(rotary, stop, 1.0);
  EXPECT_EQ(rotary.horn_phase(), horn_phase);
}

TEST(Rotary, SpreadZeroPutsBothMicrophonesAtOnePoint) {
  // The wide spread is the counter-check: without it, the equality at zero would also pass if the
  // spread had no effect at all.
  for (float spread : {0.0f, 180.0f}) {
    SCOPED_TRACE(spread);
    Rotary rotary(kRotaryRate);
    FxSettings s = rotary_settings(RotarySpeed::Fast);
    s.rotary_spread = spread;
    Render r;
    for (int n = 0; n < 16000; ++n) {
      const float x = 0.3f * fx_test::full_chord(n, kRotaryRate);
      const StereoFrame out = rotary.process_frame(s, x, x);
      r.left.push_back(out.left);
      r.right.push_back(out.right);
    }
    if (spread == 0.0f) {
      EXPECT_EQ(r.left, r.right);
    } else {
      EXPECT_NE(r.left, r.right);
    }
  }
}

// Builds a new Rotary for each balance, so the renders share their start and input and can be
// subtracted sample by sample. Callers use the second half of the two seconds, after the filters
// and lines have settled.
std::vector<float> stopped_at_balance(float balance, float tone_hz) {
  Rotary rotary(kRotaryRate);
  FxSettings s = rotary_settings(RotarySpeed::Stop);
  s.rotary_balance = balance;
  return render(rotary, s, 32000, tone_hz).left;
}

TEST(Rotary, BalanceRaisesTheHornAndLowersTheDrumBySixDecibels) {
  struct Case {
    const char* name;
    float tone_hz;
    double expected_ratio;
    double tolerance;
  };
  // Each tone sits well inside one band; the others leak a little.
  const Case cases[] = {
      {"horn band", 3000.0f, std::pow(10.0, 6.0 / 20.0), 0.04},
      {"low band", 30.0f, 1.0, 0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The vector is a temporary that lives to the end of this statement, so rms has to read the
    // span here; a span kept for later would point at freed memory.
    const double centre = test_support::rms(std::span<const float>(stopped_at_balance(0.0f, c.tone_hz)).last(16000));
    const double raised = test_support::rms(std::span<const float>(stopped_at_balance(1.0f, c.tone_hz)).last(16000));
    EXPECT_NEAR(raised / centre, c.expected_ratio, c.tolerance * c.expected_ratio);
  }
}

TEST(Rotary, BalanceMovesHornAndDrumInOppositeDecibels) {
  // The gentle crossover lets the horn and the bass leak into the drum's band, so a drum tone
  // cannot be measured alone. With the rotors at rest the output is horn * 2^b' + bass + drum /
  // 2^b' (b' = balance in units of 6 dB); two balances give each rotor's part, which must then
  // predict a third balance and show the drum carrying this tone.
  constexpr float kTone = 400.0f;
  const double a = std::pow(10.0, 6.0 / 20.0);
  const std::vector<float> centre = stopped_at_balance(0.0f, kTone);
  const std::vector<float> up = stopped_at_balance(1.0f, kTone);
  const std::vector<float> down = stopped_at_balance(-1.0f, kTone);
  const std::vector<float> half = stopped_at_balance(0.5f, kTone);
  // up - centre = (a - 1) horn + (1/a - 1) drum; down - centre = (1/a - 1) horn + (a - 1) drum.
  const double p = a - 1.0, q = 1.0 / a - 1.0, det = p * p - q * q;
  std::vector<float> horn, drum;
  double worst = 0.0;
  for (std::size_t n = 16000; n < centre.size(); ++n) {
    // The bass is the same in all three renders and drops out of the differences, leaving two
    // equations for two unknowns.
    const double du = up[n] - centre[n], dd = down[n] - centre[n];
    const double h = (p * du - q * dd) / det, d = (p * dd - q * du) / det;
    horn.push_back(static_cast<float>(h));
    drum.push_back(static_cast<float>(d));
    // Half the balance is 3 dB, a factor of sqrt(a), about 1.413: the prediction adds 0.413 of the
    // horn part and takes away 0.292 of the drum part.
    const double predicted = centre[n] + (std::sqrt(a) - 1.0) * h + (1.0 / std::sqrt(a) - 1.0) * d;
    worst = std::max(worst, std::fabs(predicted - half[n]));
  }
  EXPECT_LT(worst, 1e-5);
  EXPECT_GT(test_support::rms(drum), 2.0 * test_support::rms(horn));
}

TEST(Rotary, StoppedRotorsColourNoTone) {
  // At rest the three bands sum to an all-pass: every tone keeps about its level.
  for (float hz : {50.0f, 300.0f, 600.0f}) {
    SCOPED_TRACE(hz);
    Rotary rotary(kRotaryRate);
    FxSettings s = rotary_settings(RotarySpeed::Stop);
    s.rotary_spread = 0.0f;
    const Render r = render(rotary, s, 32000, hz);
    // A sine of amplitude 0.5 has an rms of 0.5 / sqrt(2), about 0.354, so the quotient is the
    // gain. The tolerance lets it lie between about -3.7 and +2.6 dB.
    const double gain = test_support::rms(std::span<const float>(r.left).last(16000)) / (0.5 / std::sqrt(2.0));
    EXPECT_NEAR(gain, 1.0, 0.35);
  }
}

TEST(Rotary, ResetClearsTheSoundButTheRotorsKeepTurning) {
  Rotary rotary(kRotaryRate);
  const FxSettings s = rotary_settings(RotarySpeed::Fast);
  // One second is too short for the horn to reach its fast speed, so it is still gaining speed at
  // the reset. The last check relies on this.
  render(rotary, s, 16000, 1000.0f);
  const double speed = rotary.horn().speed();
  rotary.reset();
  EXPECT_EQ(rotary.horn().speed(), speed);
  // Silence in, silence out: nothing of the tone is left in the lines or filters.
  const Render r = render(rotary, s, 2000, 0.0f);
  EXPECT_TRUE(test_support::is_exact_silence(r.left));
  EXPECT_TRUE(test_support::is_exact_silence(r.right));
  EXPECT_GT(rotary.horn().speed(), speed);
}

TEST(Rotary, ExtremeSettingsStayFinite) {
  const float nan = std::nanf("");
  const float inf = INFINITY;
  struct Case {
    const char* name;
    float distance, spread, balance, mix;
  };
  const Case cases[] = {
      {"nearest, widest", 0.0f, 1000.0f, 10.0f, 1.0f},
      {"farthest, negative", 100.0f, -90.0f, -10.0f, 5.0f},
      {"non-finite", nan, nan, nan, nan},
      {"infinite", inf, -inf, inf, inf},
  };
  for (const Case& c : cases) {
    for (float rate : {8000.0f, 44100.0f, 192000.0f}) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rate));
      Rotary rotary(rate);
      FxSettings s = rotary_settings(RotarySpeed::Fast);
      s.rotary_distance = c.distance;
      s.rotary_spread = c.spread;
      s.rotary_balance = c.balance;
      s.rotary_mix = c.mix;
      // A speed made from a bare 9 runs for the first half; switching to Fast then shows that the
      // glide goes on from whatever state that left.
      s.rotary_speed = static_cast<RotarySpeed>(9);
      std::vector<float> out;
      for (int n = 0; n < 8000; ++n) {
        if (n == 4000) s.rotary_speed = RotarySpeed::Fast;
        const float x = fx_test::full_chord(n, rate);
        const StereoFrame f = rotary.process_frame(s, x, -x);
        out.push_back(f.left);
        out.push_back(f.right);
      }
      EXPECT_EQ(test_support::count_non_finite(out), 0u);
      // Finite samples could still come from a runaway gain, so the peak is bounded as well.
      EXPECT_LT(test_support::peak(out), 12.0);
    }
  }
}

TEST(Rotary, NonFiniteInputIsHeardAsSilence) {
  Rotary rotary(kRotaryRate);
  FxSettings s = rotary_settings(RotarySpeed::Fast);
  // One bad frame is enough: if it entered the delay lines or filters, it would come back in the
  // silent frames that follow.
  rotary.process_frame(s, std::nanf(""), INFINITY);
  const Render r = render(rotary, s, 1000, 0.0f);
  EXPECT_TRUE(test_support::is_exact_silence(r.left));
}

TEST(Rotary, AMovedRotaryKeepsItsLines) {
  const FxSettings s = rotary_settings(RotarySpeed::Fast);
  Rotary kept(kRotaryRate), source(kRotaryRate);
  // Both instances get the same history before the move, and the tone then changes, so sound still
  // held in the lines must travel with the move for the outputs to match.
  render(kept, s, 4000, 1500.0f);
  render(source, s, 4000, 1500.0f);
  Rotary moved = std::move(source);
  EXPECT_EQ(render(kept, s, 4000, 700.0f).left, render(moved, s, 4000, 700.0f).left);
}

TEST(Rotary, RepeatsAreBitIdentical) {
  Rotary a(kRotaryRate), b(kRotaryRate);
  const FxSettings s = rotary_settings(RotarySpeed::Fast);
  const Render ra = render(a, s, 8000, 1500.0f);
  const Render rb = render(b, s, 8000, 1500.0f);
  // Values are compared without tolerance, so any difference in rounding fails, and so would a NaN
  // on either side.
  EXPECT_EQ(ra.left, rb.left);
  EXPECT_EQ(ra.right, rb.right);
}

}  // namespace
}  // namespace drevolt
