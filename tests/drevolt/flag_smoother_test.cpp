/*
 * Steps a pair of on/off flags through FlagSmoother and checks the levels they glide along. Each
 * step closes a fixed share of the distance to 0 or 1, that share follows from the sample rate,
 * and a level close enough to its target lands on it exactly. The last test works the same glide
 * out sample by sample as a reference and compares bits over long and short holds.
 */
#include "drevolt/flag_smoother.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace drevolt {
namespace {

TEST(FlagSmoother, InvalidRatesUse48000) {
  const float expected = FlagSmoother(48000.0f).coefficient();
  // At 48 kHz, 5 ms are 240 samples, so each step closes 1 - exp(-1/240) of the distance.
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
  // 240 steps are one time constant, which brings the level to about 0.632.
  for (int i = 0; i < 240; ++i) levels = smoother.step(true, false);
  EXPECT_NEAR(levels[0], 1.0 - std::exp(-1.0), 1e-3);
  EXPECT_EQ(levels[1], 0.0f);
  // Twenty time constants leave a distance of about 2e-9, far inside the snap, so exact equality
  // holds.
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
  // From 0 towards 1 the first step adds exactly the coefficient, which a leftover level would
  // spoil.
  EXPECT_EQ(first[0], smoother.coefficient());
  EXPECT_EQ(first[1], 0.0f);
}

TEST(FlagSmoother, NewRateKeepsTheLevels) {
  FlagSmoother smoother(44100.0f);
  for (int i = 0; i < 100; ++i) smoother.step(true, false);
  const auto levels = smoother.levels();
  // Only the speed of the glide may change here; a jump in level would be audible.
  smoother.set_sample_rate(96000.0f);
  EXPECT_EQ(smoother.levels(), levels);
  EXPECT_EQ(smoother.coefficient(), FlagSmoother(96000.0f).coefficient());
}

// The glide worked on every sample, held flags included: what step gives, bit for bit.
std::array<float, 2> glided(std::array<float, 2> levels, std::array<bool, 2> flags, float coefficient) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const float target = flags[i] ? 1.0f : 0.0f;
    levels[i] += (target - levels[i]) * coefficient;
    // The snap comes after the step and also catches a level that is not finite, which could never
    // glide back by itself.
    if (std::fabs(target - levels[i]) < 1e-5f || !std::isfinite(levels[i])) levels[i] = target;
  }
  return levels;
}

TEST(FlagSmoother, HeldFlagsGiveTheBitsOfTheGlideWorkedOnEverySample) {
  // Flags held past their glide and switched mid-glide, both at once and apart; a rate whose
  // coefficient is 1 jumps at once.
  for (float rate : {44100.0f, 96000.0f, 0.5f}) {
    SCOPED_TRACE(rate);
    FlagSmoother smoother(rate);
    std::array<float, 2> expected{};
    for (uint32_t sample = 0; sample < 40000; ++sample) {
      // At 44.1 kHz a level snaps after about 2540 samples. The first flag's 5000 on and 4000 off
      // let it settle, the second's 300 on and 400 off turn it back mid-glide, and from 30001 the
      // second is held to the end.
      const std::array<bool, 2> flags = {sample % 9000 < 5000, sample % 700 < 300 || sample > 30000};
      expected = glided(expected, flags, smoother.coefficient());
      const std::array<float, 2> levels = smoother.step(flags[0], flags[1]);
      for (std::size_t i = 0; i < levels.size(); ++i) {
        // Comparing bits also tells 0 from -0, which == would not.
        ASSERT_EQ(std::bit_cast<uint32_t>(levels[i]), std::bit_cast<uint32_t>(expected[i])) << "sample " << sample;
      }
    }
  }
}

}  // namespace
}  // namespace drevolt
