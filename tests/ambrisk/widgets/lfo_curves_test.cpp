/*
 * Checks two pure curve functions against tables of expected values: the LFO waveform at a given
 * phase, and the placing of chorus voices across a spread.
 */
#include "ambrisk/widgets/curves/lfo_curves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ambrisk {
namespace {

using drevolt::LfoShape;

// The phase counts cycles, not radians, so 0.25 is a quarter of a period.
struct WaveCase {
  LfoShape shape;
  double phase;
  float value;
};

// The triangle climbs at four units per cycle, so 0.125 gives 0.5. Phases outside 0 to 1 wrap:
// -0.25 acts as 0.75 and 3.25 as 0.25.
TEST(LfoValue, FollowsTheSineAndTheTriangle) {
  const WaveCase cases[] = {
      {LfoShape::Sine, 0.0, 0.0f},      {LfoShape::Sine, 0.25, 1.0f},      {LfoShape::Sine, 0.75, -1.0f},
      {LfoShape::Triangle, 0.0, 0.0f},  {LfoShape::Triangle, 0.125, 0.5f}, {LfoShape::Triangle, 0.25, 1.0f},
      {LfoShape::Triangle, 0.5, 0.0f},  {LfoShape::Triangle, 0.75, -1.0f}, {LfoShape::Triangle, 0.875, -0.5f},
      {LfoShape::Triangle, -0.25, -1.0f}, {LfoShape::Triangle, 3.25, 1.0f},
  };
  for (const WaveCase& c : cases) {
    SCOPED_TRACE(c.phase);
    EXPECT_NEAR(lfo_value(c.shape, c.phase), c.value, 1e-6f);
  }
}

// At 864000 cycles, neighbouring floats are 0.0625 apart, so the phase has to be reduced while it
// is still a double, or an offset of 0.01 would be lost.
TEST(LfoValue, ReducesALargePhaseBeforeTheWaveform) {
  // A 10 Hz LFO a day after the view opened: a millisecond still moves it by a hundredth of a cycle.
  const double day_phase = 86400.0 * 10.0;
  EXPECT_NEAR(lfo_value(LfoShape::Sine, day_phase + 0.25), 1.0f, 1e-6f);
  EXPECT_NEAR(lfo_value(LfoShape::Sine, day_phase + 0.01), std::sin(2.0 * 3.141592653589793 * 0.01), 1e-5);
  EXPECT_NEAR(lfo_value(LfoShape::Triangle, day_phase + 0.01), 0.04f, 1e-5f);
}

struct VoiceCase {
  std::uint8_t count;
  std::uint8_t index;
  float spread;
  float position;
};

// Voices run evenly from -spread to +spread: voice 1 of 4 sits at 2 × 1 / 3 - 1 = -1/3. Counts of
// 0 and 1 have no gap to divide by and give the centre.
TEST(ChorusVoicePosition, SpreadsTheVoicesEvenly) {
  const VoiceCase cases[] = {
      {0, 0, 0.8f, 0.0f}, {1, 0, 0.8f, 0.0f},  {2, 0, 0.8f, -0.8f},      {2, 1, 0.8f, 0.8f},
      {4, 0, 1.0f, -1.0f}, {4, 1, 1.0f, -1.0f / 3.0f}, {4, 3, 1.0f, 1.0f}, {3, 1, 0.5f, 0.0f},
  };
  for (const VoiceCase& c : cases) {
    // The casts make the counts print as numbers; a std::uint8_t would be streamed as a character.
    SCOPED_TRACE(::testing::Message() << int(c.count) << " voices, voice " << int(c.index));
    EXPECT_NEAR(chorus_voice_position(c.count, c.index, c.spread), c.position, 1e-6f);
  }
}

}  // namespace
}  // namespace ambrisk
