#include "drevolt/flag_smoother.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drevolt {
namespace {

TEST(FlagSmoother, InvalidRatesUse48000) {
  const float expected = FlagSmoother(48000.0f).coefficient();
  EXPECT_FLOAT_EQ(expected, 1.0f - std::exp(-1.0f / 240.0f));
  for (float rate : {0.0f, -44100.0f, std::nanf(""), INFINITY}) {
    SCOPED_TRACE(rate);
    EXPECT_EQ(FlagSmoother(rate).coefficient(), expected);
  }
  EXPECT_EQ(FlagSmoother(0.5f).coefficient(), 1.0f - std::exp(-1.0f / 0.005f));  // floor at 1 Hz
}

TEST(FlagSmoother, EachFlagRisesAndFallsAlongA5MsCurve) {
  FlagSmoother smoother(48000.0f);
  std::array<float, 2> levels{};
  for (int i = 0; i < 240; ++i) levels = smoother.step(true, false);
  EXPECT_NEAR(levels[0], 1.0 - std::exp(-1.0), 1e-3);
  EXPECT_EQ(levels[1], 0.0f);
  for (int i = 0; i < 4800; ++i) levels = smoother.step(true, true);
  EXPECT_EQ(levels[0], 1.0f);  // snapped within 1e-5
  EXPECT_EQ(levels[1], 1.0f);
  for (int i = 0; i < 240; ++i) levels = smoother.step(false, true);
  EXPECT_NEAR(levels[0], std::exp(-1.0), 1e-3);
}

TEST(FlagSmoother, ResetZeroesTheLevelsAndTheCurveStartsAgain) {
  FlagSmoother smoother(48000.0f);
  for (int i = 0; i < 1000; ++i) smoother.step(true, true);
  smoother.reset();
  EXPECT_EQ(smoother.step(false, false), (std::array<float, 2>{0.0f, 0.0f}));
  const auto first = smoother.step(true, false);
  EXPECT_EQ(first[0], smoother.coefficient());
  EXPECT_EQ(first[1], 0.0f);
}

TEST(FlagSmoother, NewRateKeepsTheLevels) {
  FlagSmoother smoother(44100.0f);
  for (int i = 0; i < 100; ++i) smoother.step(true, false);
  const auto levels = smoother.levels();
  smoother.set_sample_rate(96000.0f);
  EXPECT_EQ(smoother.levels(), levels);
  EXPECT_EQ(smoother.coefficient(), FlagSmoother(96000.0f).coefficient());
}

}  // namespace
}  // namespace drevolt
