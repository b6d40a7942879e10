/*
 * Steps a smoother sample by sample and checks the path of its glide. set_target fixes the number
 * of steps from the glide time and the sample rate, next() advances by one, and reset() drops the
 * glide. In these tests the last step lands on the target exactly, with no rounding left over.
 */
#include "framework/params/value_smoother.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace framework {
namespace {

constexpr float kRate = 1000.0f;  // 1 sample per ms keeps step counts readable

// Takes the smoother by reference, so the glide has moved on by count steps when this returns.
std::vector<float> steps(ValueSmoother& smoother, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) values.push_back(smoother.next());
  return values;
}

TEST(ValueSmootherTest, NoneJumpsAtOnce) {
  ValueSmoother smoother(SmoothingKind::none(), 0.0f);
  smoother.set_target(kRate, 5.0f);
  EXPECT_EQ(smoother.steps_left(), 0u);
  EXPECT_EQ(smoother.next(), 5.0f);
}

TEST(ValueSmootherTest, LinearTakesEqualStepsAndLandsExactly) {
  ValueSmoother smoother(SmoothingKind::linear(4.0f), 0.0f);
  smoother.set_target(kRate, 1.0f);
  EXPECT_EQ(smoother.steps_left(), 4u);
  // Two steps more than the glide has, to show that the value holds once it has arrived.
  const std::vector<float> values = steps(smoother, 6);
  EXPECT_FLOAT_EQ(values[0], 0.25f);
  EXPECT_FLOAT_EQ(values[1], 0.5f);
  EXPECT_FLOAT_EQ(values[2], 0.75f);
  EXPECT_EQ(values[3], 1.0f);
  EXPECT_EQ(values[4], 1.0f);
  EXPECT_EQ(values[5], 1.0f);
}

TEST(ValueSmootherTest, GlideLengthFollowsTimeAndRate) {
  ValueSmoother smoother(SmoothingKind::linear(20.0f), 0.0f);
  smoother.set_target(48000.0f, 1.0f);
  // 20 ms at 48 kHz is 960 samples. The rate comes with the target, so the next call counts
  // afresh: 20 * 44.1 = 882.
  EXPECT_EQ(smoother.steps_left(), 960u);
  smoother.set_target(44100.0f, 2.0f);
  EXPECT_EQ(smoother.steps_left(), 882u);
}

TEST(ValueSmootherTest, LogarithmicTakesEqualRatios) {
  ValueSmoother smoother(SmoothingKind::logarithmic(3.0f), 0.001f);
  smoother.set_target(kRate, 1.0f);
  // From 0.001 to 1 in 3 steps is a factor of 1000, so each step multiplies by 10.
  const std::vector<float> values = steps(smoother, 3);
  EXPECT_NEAR(values[0], 0.01f, 1e-6);
  EXPECT_NEAR(values[1], 0.1f, 1e-5);
  EXPECT_EQ(values[2], 1.0f);
}

TEST(ValueSmootherTest, LogarithmicWithoutAPositiveStartGlidesLinearly) {
  // No ratio leads away from 0, since multiplying it stays at 0. The glide adds equal amounts
  // instead.
  ValueSmoother smoother(SmoothingKind::logarithmic(2.0f), 0.0f);
  smoother.set_target(kRate, 1.0f);
  const std::vector<float> values = steps(smoother, 2);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_EQ(values[1], 1.0f);
}

TEST(ValueSmootherTest, RetargetMidGlideStartsFromTheCurrentValue) {
  ValueSmoother smoother(SmoothingKind::linear(4.0f), 0.0f);
  smoother.set_target(kRate, 1.0f);
  smoother.next();
  smoother.next();  // at 0.5
  smoother.set_target(kRate, 0.0f);
  // A new target gets the full glide length, not the 2 steps that were left. From 0.5 to 0 in 4
  // steps is 0.125 a step, hence 0.375 first.
  EXPECT_EQ(smoother.steps_left(), 4u);
  const std::vector<float> values = steps(smoother, 4);
  EXPECT_FLOAT_EQ(values[0], 0.375f);
  EXPECT_EQ(values[3], 0.0f);
}

TEST(ValueSmootherTest, ResetEndsTheGlide) {
  ValueSmoother smoother(SmoothingKind::linear(100.0f), 0.0f);
  smoother.set_target(kRate, 1.0f);
  smoother.next();
  smoother.reset(0.3f);
  EXPECT_EQ(smoother.steps_left(), 0u);
  EXPECT_EQ(smoother.next(), 0.3f);
  // The target moves along with the value; otherwise next() could drift back towards 1.
  EXPECT_EQ(smoother.target(), 0.3f);
}

TEST(ValueSmootherTest, ABadRateStillReachesTheTarget) {
  // None of these rates gives a usable step count, so the smoother has to arrive in a single step.
  for (float rate : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(rate);
    ValueSmoother smoother(SmoothingKind::linear(20.0f), 0.0f);
    smoother.set_target(rate, 2.0f);
    EXPECT_EQ(smoother.next(), 2.0f);
  }
}

}  // namespace
}  // namespace framework
