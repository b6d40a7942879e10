// The sharp voices' band-pass: unity at its centre once divided by Q, and its safety nets.
#include "drevolt/synthesis/compact/band_resonator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <vector>

#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

// Drives the resonator with sines long enough to settle and compares its level, divided by Q, with
// the band-pass response. The remaining tests read the filter between samples: they swap Q on a
// running filter, poison its state with NaN, and watch the cached centre appear, move and vanish
// on reset.
constexpr float kResonatorRate = 48000.0f;

double band_gain(float centre_hz, float q, float signal_hz) {
  BandResonator resonator;
  std::vector<float> out;
  for (int i = 0; i < 48000; ++i) {
    const float x = std::sin(2.0f * std::numbers::pi_v<float> * signal_hz * static_cast<float>(i) / kResonatorRate);
    out.push_back(resonator.process(x, centre_hz, q, kResonatorRate) / q);
  }
  // The first half second holds the ring-up, so only the second half is measured. A sine's RMS
  // times the square root of 2 is its amplitude, here the gain for a unit input.
  return test_support::rms(std::span<const float>(out).subspan(24000)) * std::sqrt(2.0);
}

TEST(BandResonator, UnityAtItsCentreOnceDividedByQ) {
  for (float q : {0.5f, 2.74f, 4.47f, 10.0f}) {
    for (float centre : {420.0f, 1378.0f}) {
      SCOPED_TRACE(::testing::Message() << "Q " << q << " at " << centre << " Hz");
      EXPECT_NEAR(band_gain(centre, q, centre), 1.0, 0.01);
      // An octave off the centre the band falls by about Q * 1.5.
      const double expected_off = 1.0 / std::hypot(1.0, q * 1.5);
      // The 1.5 is 2 - 1/2, the detuning one octave up. For Q = 2.74 the expected gain is 1 /
      // hypot(1, 4.11), about 0.236.
      EXPECT_NEAR(band_gain(centre, q, 2.0f * centre), expected_off, 0.1 * expected_off + 0.01);
    }
  }
}

// The damping is cached with the centre: a new Q at the same centre must still reach it.
TEST(BandResonator, NewQAtTheSameCentreTakesEffect) {
  BandResonator resonator;
  const float centre_hz = 689.0f;
  auto run = [&](float q) {
    std::vector<float> out;
    for (int i = 0; i < 48000; ++i) {
      const float x = std::sin(2.0f * std::numbers::pi_v<float> * centre_hz * static_cast<float>(i) / kResonatorRate);
      out.push_back(resonator.process(x, centre_hz, q, kResonatorRate) / q);
    }
    return test_support::rms(std::span<const float>(out).subspan(24000)) * std::sqrt(2.0);
  };
  // One resonator serves all three runs. Damping left over from Q = 2 would make the second run
  // read about 2 / 8 = 0.25.
  EXPECT_NEAR(run(2.0f), 1.0, 0.01);
  EXPECT_NEAR(run(8.0f), 1.0, 0.01);
  EXPECT_NEAR(run(2.0f), 1.0, 0.01);
}

TEST(BandResonator, NonFiniteStateRestartsFromZero) {
  BandResonator resonator;
  resonator.process(std::numeric_limits<float>::quiet_NaN(), 450.0f, 4.47f, kResonatorRate);
  EXPECT_EQ(resonator.process(0.0f, 450.0f, 4.47f, kResonatorRate), 0.0f) << "the NaN state is dropped";
  // A filter that never saw the NaN is the reference: equal samples show that nothing of it
  // lingers.
  BandResonator fresh;
  for (int i = 0; i < 64; ++i) {
    const float x = std::sin(0.05f * static_cast<float>(i));
    const float got = resonator.process(x, 450.0f, 4.47f, kResonatorRate);
    EXPECT_TRUE(std::isfinite(got));
    EXPECT_EQ(got, fresh.process(x, 450.0f, 4.47f, kResonatorRate));
  }
}

TEST(BandResonator, CoefficientIsCachedWithItsCentre) {
  BandResonator resonator;
  EXPECT_FALSE(resonator.cached_frequency_hz().has_value());
  resonator.process(0.0f, 689.0f, 2.74f, kResonatorRate);
  EXPECT_EQ(resonator.cached_frequency_hz(), 689.0f);
  resonator.process(0.0f, 900.0f, 2.74f, kResonatorRate);
  EXPECT_EQ(resonator.cached_frequency_hz(), 900.0f);
  resonator.reset();
  EXPECT_FALSE(resonator.cached_frequency_hz().has_value());
}

}  // namespace
}  // namespace drevolt
