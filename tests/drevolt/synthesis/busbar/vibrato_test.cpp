#include "drevolt/synthesis/busbar/vibrato.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace drevolt {
namespace {

constexpr float kVibratoRate = 48000.0f;
constexpr float kMaxDeviation = 0.1f;

// Steps `samples` times and returns the extreme factors seen.
std::pair<float, float> run(VibratoState& state, const VibratoControls& controls, int samples) {
  float low = 0.0f, high = 0.0f;
  for (int i = 0; i < samples; ++i) {
    const float v = step_vibrato(state, controls, kVibratoRate, kMaxDeviation);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  return {low, high};
}

TEST(Vibrato, FullDepthSwingsBy100Cents) {
  VibratoState state;
  run(state, {5.0f, 100.0f, true}, 4800);  // let the amount settle
  const auto [low, high] = run(state, {5.0f, 100.0f, true}, 48000);
  const double swing = std::exp2(100.0 / 1200.0) - 1.0;  // 5.946 %
  EXPECT_NEAR(high, swing, 1e-5);
  EXPECT_NEAR(low, -swing, 1e-5);
  // In single precision the 5 ms glide stalls a few ulps below 1, short of the 1e-6 snap.
  EXPECT_NEAR(state.amount, 1.0f, 1e-5);
}

TEST(Vibrato, FadesInOver5MsAndOutOver10Ms) {
  VibratoState state;
  run(state, {5.0f, 50.0f, true}, 240);  // 5 ms
  EXPECT_NEAR(state.amount, 1.0 - std::exp(-1.0), 1e-3);
  run(state, {5.0f, 50.0f, true}, 4800);
  run(state, {5.0f, 50.0f, false}, 480);  // 10 ms
  EXPECT_NEAR(state.amount, std::exp(-1.0), 1e-3);
  EXPECT_NE(state.phase, 0.0);
}

TEST(Vibrato, RestartsFromPhaseZeroOnceFadedOut) {
  VibratoState state;
  run(state, {5.0f, 50.0f, true}, 1000);
  run(state, {5.0f, 50.0f, false}, 48000);
  EXPECT_EQ(state.amount, 0.0f);
  EXPECT_EQ(state.phase, 0.0);
  EXPECT_EQ(step_vibrato(state, {5.0f, 50.0f, false}, kVibratoRate, kMaxDeviation), 0.0f);
  // The phase advances before the sine is taken.
  const float v = step_vibrato(state, {5.0f, 50.0f, true}, kVibratoRate, kMaxDeviation);
  EXPECT_DOUBLE_EQ(state.phase, 5.0 / 48000.0);
  EXPECT_GT(v, 0.0f);
}

TEST(Vibrato, ClampsRateAndDepthAndFallsBackForNonFinite) {
  struct Case {
    float rate;
    float depth;
    double phase_step;
    bool silent;
  };
  const Case cases[] = {{20.0f, 50.0f, 12.0 / 48000.0, false},
                        {0.1f, 50.0f, 0.5 / 48000.0, false},
                        {std::nanf(""), 50.0f, 4.5 / 48000.0, false},
                        {5.0f, std::nanf(""), 5.0 / 48000.0, true},
                        {5.0f, -10.0f, 5.0 / 48000.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rate << " Hz " << c.depth << " cents");
    VibratoState state;
    const float v = step_vibrato(state, {c.rate, c.depth, true}, kVibratoRate, kMaxDeviation);
    EXPECT_NEAR(state.phase, c.phase_step, 1e-12);
    if (c.silent) {
      EXPECT_EQ(v, 0.0f);
    } else {
      EXPECT_GT(v, 0.0f);
    }
  }
}

TEST(Vibrato, FactorIsClampedToTheGeneratorsAmount) {
  VibratoState state;
  float high = 0.0f;
  for (int i = 0; i < 48000; ++i)
    high = std::max(high, step_vibrato(state, {5.0f, 100.0f, true}, kVibratoRate, 0.01f));
  EXPECT_EQ(high, 0.01f);
}

// A step right after a change of depth or switch gives the bits of a state that always had
// the new setting: nothing of the old one is reused. Phase and amount follow only the rate and
// the switch, so both states stand at the same point.
TEST(Vibrato, ChangedSettingsActAtTheNextSample) {
  struct Case {
    const char* name;
    VibratoControls before;
    VibratoControls after;
  };
  for (const Case& c : {Case{"depth", {5.0f, 50.0f, true}, {5.0f, 100.0f, true}},
                        Case{"switched off", {5.0f, 80.0f, true}, {5.0f, 80.0f, false}}}) {
    SCOPED_TRACE(c.name);
    VibratoState changed;
    VibratoState steady;
    run(changed, c.before, 1000);
    run(steady, {c.before.rate_hz, c.after.depth_cents, c.before.on}, 1000);
    for (int i = 0; i < 300; ++i) {
      SCOPED_TRACE(i);
      ASSERT_EQ(step_vibrato(changed, c.after, kVibratoRate, kMaxDeviation),
                step_vibrato(steady, c.after, kVibratoRate, kMaxDeviation));
      ASSERT_EQ(changed.amount, steady.amount);
    }
  }
}

}  // namespace
}  // namespace drevolt
