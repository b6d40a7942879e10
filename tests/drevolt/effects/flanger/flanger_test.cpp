#include "drevolt/effects/flanger/flanger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tests/drevolt/effects/effect_test_signals.h"
#include "tests/drevolt/effects/modulated_delay_probe.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

constexpr float kFlangerRate = 44100.0f;
// Small enough that a ramp of two seconds stays below the line's limit and precise in float.
constexpr float kRampSlope = 3e-4f;
// The tempo sync hands the flanger its rate in Hz: at 120 BPM a quarter note is half a second.
constexpr float kQuarterNoteAt120BpmHz = 2.0f;

FxSettings flanger_settings() {
  FxSettings s;
  s.flanger_rate = 0.25f;
  s.flanger_depth = 2.0f;
  s.flanger_delay = 3.0f;
  s.flanger_feedback = 0.0f;
  s.flanger_mix = 1.0f;
  s.flanger_phase = 180.0f;
  s.flanger_damp = 20000.0f;
  return s;
}

// The read delay per channel, in samples, from a ramp without feedback. The read comes before
// this sample's write, so the ramp lags one sample more.
constexpr fx_test::RampProbe kProbe{kRampSlope, 2000, 1.0f};

std::vector<StereoFrame> render(Flanger& flanger, const FxSettings& s, int samples, float level = 1.0f) {
  std::vector<StereoFrame> out;
  for (int n = 0; n < samples; ++n) {
    const float x = level * fx_test::full_chord(n, kFlangerRate);
    out.push_back(flanger.process(s, {x, -x}));
  }
  return out;
}

TEST(Flanger, LinesHoldThirtyMillisecondsAndFourCells) { EXPECT_EQ(Flanger(kFlangerRate).line_cells(), 1323u + 4u); }

TEST(Flanger, SyncedQuarterNoteAt120BpmMovesAtTwoHertz) {
  for (LfoShape shape : {LfoShape::Sine, LfoShape::Triangle}) {
    SCOPED_TRACE(static_cast<int>(shape));
    Flanger flanger(kFlangerRate);
    FxSettings s = flanger_settings();
    s.flanger_rate = kQuarterNoteAt120BpmHz;
    s.flanger_shape = shape;
    const fx_test::MeasuredDelays d = fx_test::measure_delays(flanger, s, 2 * static_cast<int>(kFlangerRate), kProbe);
    EXPECT_NEAR(kFlangerRate / fx_test::mean_period(d.left), 2.0, 0.005);
    // Base 3 ms, depth 2 ms: the read sweeps 1 .. 5 ms.
    EXPECT_NEAR(test_support::peak(d.left), 5.0 * kFlangerRate / 1000.0, 0.5);
  }
}

TEST(Flanger, PhaseOf180DegreesPutsTheRightLfoHalfACycleAfterTheLeft) {
  Flanger flanger(kFlangerRate);
  const fx_test::MeasuredDelays d =
      fx_test::measure_delays(flanger, flanger_settings(), static_cast<int>(kFlangerRate), kProbe);
  const float base = 3.0f * kFlangerRate / 1000.0f;
  for (std::size_t i = 0; i < d.left.size(); ++i) {
    ASSERT_NEAR(d.left[i] - base, -(d.right[i] - base), 0.02f) << i;
  }
}

TEST(Flanger, DampingNeverColoursTheDirectRead) {
  FxSettings s = flanger_settings();
  Flanger open(kFlangerRate), damped(kFlangerRate);
  FxSettings dark = s;
  dark.flanger_damp = 500.0f;
  EXPECT_TRUE(fx_test::same(render(open, s, 4000), render(damped, dark, 4000)));
}

TEST(Flanger, DampingDarkensOnlyTheFeedback) {
  // With feedback a high tone rings on through the loop unless the damping takes it out.
  const auto ringing = [](float damp) {
    FxSettings s = flanger_settings();
    s.flanger_feedback = 0.9f;
    s.flanger_damp = damp;
    s.flanger_depth = 0.1f;
    Flanger flanger(kFlangerRate);
    for (int n = 0; n < 2000; ++n) flanger.process(s, {fx_test::sine(8000.0f, n, kFlangerRate), 0.0f});
    // Past the first echo of the input itself, only the loop rings.
    std::vector<float> tail;
    for (int n = 0; n < 300; ++n) flanger.process(s, {0.0f, 0.0f});
    for (int n = 0; n < 1000; ++n) tail.push_back(flanger.process(s, {0.0f, 0.0f}).left);
    return test_support::rms(tail);
  };
  EXPECT_LT(ringing(500.0f), 0.01 * ringing(20000.0f));
  // At 20 kHz and above the loop is unfiltered.
  FxSettings s = flanger_settings();
  s.flanger_feedback = 0.9f;
  Flanger a(kFlangerRate), b(kFlangerRate);
  FxSettings beyond = s;
  beyond.flanger_damp = 30000.0f;
  EXPECT_TRUE(fx_test::same(render(a, s, 4000), render(b, beyond, 4000)));
}

TEST(Flanger, FeedbackWritesStayWithinThirtyTwo) {
  FxSettings s = flanger_settings();
  s.flanger_feedback = 0.95f;
  s.flanger_depth = 0.1f;
  Flanger flanger(kFlangerRate);
  float largest = 0.0f;
  for (int n = 0; n < 20000; ++n) largest = std::max(largest, std::fabs(flanger.process(s, {30.0f, -30.0f}).left));
  // Only the cubic read's overshoot on the way up goes beyond the limit, and not far.
  EXPECT_LT(largest, 1.01f * Flanger::kFeedbackLimit);
  const StereoFrame settled = flanger.process(s, {30.0f, -30.0f});
  EXPECT_FLOAT_EQ(settled.left, Flanger::kFeedbackLimit);
  EXPECT_FLOAT_EQ(settled.right, -Flanger::kFeedbackLimit);
}

TEST(Flanger, NonFiniteInputIsFlushedBeforeItEntersTheLine) {
  FxSettings s = flanger_settings();
  s.flanger_feedback = 0.5f;
  Flanger flanger(kFlangerRate);
  flanger.process(s, {NAN, INFINITY});
  std::vector<float> left;
  for (int n = 0; n < 2000; ++n) left.push_back(flanger.process(s, {0.0f, 0.0f}).left);
  EXPECT_TRUE(test_support::is_exact_silence(left));
}

TEST(Flanger, ResetMatchesAFreshFlanger) {
  FxSettings s = flanger_settings();
  s.flanger_feedback = -0.7f;
  s.flanger_damp = 2000.0f;
  Flanger used(kFlangerRate), fresh(kFlangerRate);
  render(used, s, 10000);
  used.reset();
  EXPECT_TRUE(fx_test::same(render(used, s, 10000), render(fresh, s, 10000)));
}

TEST(Flanger, AMovedFlangerKeepsItsLines) {
  FxSettings s = flanger_settings();
  s.flanger_feedback = 0.7f;
  Flanger original(kFlangerRate), twin(kFlangerRate);
  render(original, s, 3000);
  render(twin, s, 3000);
  Flanger moved = std::move(original);
  EXPECT_TRUE(fx_test::same(render(moved, s, 3000), render(twin, s, 3000)));
}

TEST(Flanger, ExtremeSettingsOnAFullChordStayFinite) {
  FxSettings lo = flanger_settings(), hi = flanger_settings();
  lo.flanger_rate = 0.05f, hi.flanger_rate = 10.0f;
  lo.flanger_depth = 0.1f, hi.flanger_depth = 7.0f;
  lo.flanger_delay = 1.0f, hi.flanger_delay = 15.0f;
  lo.flanger_feedback = -0.95f, hi.flanger_feedback = 0.95f;
  lo.flanger_phase = 0.0f, hi.flanger_phase = 180.0f;
  lo.flanger_damp = 500.0f, hi.flanger_damp = 20000.0f;
  hi.flanger_shape = LfoShape::Triangle;
  const FxSettings mixed[] = {lo, hi};
  for (const FxSettings& base : mixed) {
    for (float feedback : {-0.95f, 0.95f}) {
      SCOPED_TRACE(::testing::Message() << "delay " << base.flanger_delay << " feedback " << feedback);
      FxSettings s = base;
      s.flanger_feedback = feedback;
      Flanger flanger(kFlangerRate);
      for (const StereoFrame& f : render(flanger, s, 8192, 4.0f)) {
        ASSERT_TRUE(std::isfinite(f.left) && std::isfinite(f.right));
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
