/*
 * Checks the pan gains of the chorus voices and the waves that move their delays. The gains are
 * judged by position and by total power, which stays at 2 for one to four voices at the tested
 * spreads, and the triangle is compared with the sine it can morph into.
 */
#include "drevolt/effects/chorus/chorus_voices.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drevolt/effects/chorus/lfo_wave.h"

namespace drevolt {
namespace {

TEST(ChorusVoiceGains, TwoVoicesAtFullSpreadSitHardLeftAndHardRight) {
  const ChorusVoiceGains g = chorus_voice_gains(2, 1.0f);
  EXPECT_FLOAT_EQ(g[0].left, 1.0f);
  EXPECT_NEAR(g[0].right, 0.0f, 1e-7f);
  EXPECT_NEAR(g[1].left, 0.0f, 1e-7f);
  EXPECT_FLOAT_EQ(g[1].right, 1.0f);
  EXPECT_EQ(g[2], StereoGain{});
  EXPECT_EQ(g[3], StereoGain{});
}

TEST(ChorusVoiceGains, FourVoicesWithoutSpreadAllSitInTheCentre) {
  for (const StereoGain& gain : chorus_voice_gains(4, 0.0f)) {
    // Four voices at 0.5 on both sides give 4 * (0.25 + 0.25) = 2, the same power as one voice at
    // unit gain.
    EXPECT_FLOAT_EQ(gain.left, 0.5f);
    EXPECT_FLOAT_EQ(gain.right, 0.5f);
  }
}

TEST(ChorusVoiceGains, OneVoiceIsCentredAtUnitGainAndNoneIsSilent) {
  const ChorusVoiceGains one = chorus_voice_gains(1, 0.7f);
  EXPECT_FLOAT_EQ(one[0].left, 1.0f);
  EXPECT_FLOAT_EQ(one[0].right, 1.0f);
  EXPECT_EQ(one[1], StereoGain{});
  EXPECT_EQ(chorus_voice_gains(0, 1.0f), ChorusVoiceGains{});
}

TEST(ChorusVoiceGains, SummedPowerIsTwo) {
  for (std::uint8_t voices = 1; voices <= 4; ++voices) {
    for (float spread : {0.0f, 0.35f, 1.0f}) {
      SCOPED_TRACE(::testing::Message() << int{voices} << " voices, spread " << spread);
      double power = 0.0;
      for (const StereoGain& g : chorus_voice_gains(voices, spread)) power += g.left * g.left + g.right * g.right;
      EXPECT_NEAR(power, 2.0, 1e-6);
    }
  }
}

TEST(LfoWave, TriangleSharesTheSinesZerosAndPeaks) {
  // The last two phases lie outside one cycle and must wrap: 1.25 reads as 0.25, and -0.25 as
  // 0.75.
  const float phases[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.25f, -0.25f};
  for (float q : phases) {
    SCOPED_TRACE(q);
    EXPECT_NEAR(triangle_wave(q), sine_wave(q), 1e-6f);
  }
  EXPECT_FLOAT_EQ(triangle_wave(0.125f), 0.5f);
  EXPECT_FLOAT_EQ(triangle_wave(0.625f), -0.5f);
  // Halfway through the morph the result is the mean of both waves: sine 0.707 and triangle 0.5
  // give about 0.604.
  EXPECT_FLOAT_EQ(morphed_wave(0.125f, 0.5f), 0.5f * (sine_wave(0.125f) + 0.5f));
}

}  // namespace
}  // namespace drevolt
