// The octave filters: their curve for the organ page, and the running ladder against it.
#include "drevolt/synthesis/compact/octave_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "drevolt/synthesis/compact/octave_filter_response.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

// Rows 6 and 7 lie past the last row, scales 0 and 100 lie outside the clamp range of 0.25 to 4,
// and NaN is no usable factor; the exact comparison shows that none of them disturbs the 0 Hz
// value.
TEST(OctaveFilterResponse, IsOneAtZeroHertzForEveryRowAndScale) {
  for (unsigned row = 0; row < 8; ++row) {
    for (float scale :
         {0.0f, 0.25f, 0.52f, 1.0f, 2.0f, 4.0f, 100.0f, std::numeric_limits<float>::quiet_NaN()}) {
      SCOPED_TRACE(::testing::Message() << "row " << row << " scale " << scale);
      EXPECT_EQ(octave_filter_response(row, scale, 0.0f), 1.0f);
    }
  }
}

// The largest unsigned value is included because a row must be limited before it serves as an
// index, with no arithmetic on it that could wrap round.
TEST(OctaveFilterResponse, RowsAboveFiveCountAsFive) {
  for (unsigned row : {6u, 9u, 1000u, std::numeric_limits<unsigned>::max()}) {
    SCOPED_TRACE(row);
    for (float hz : {100.0f, 1000.0f, 8000.0f}) {
      EXPECT_EQ(octave_filter_response(row, 1.0f, hz), octave_filter_response(5, 1.0f, hz));
    }
  }
}

TEST(OctaveFilterResponse, RowsAtOneKilohertzFallInTheOrderOfTheirCapacitors) {
  for (float scale : {0.25f, 1.0f, 4.0f}) {
    SCOPED_TRACE(scale);
    // The largest capacitor (row 0) cuts the most.
    for (unsigned row = 1; row < kOctaveFilters; ++row) {
      EXPECT_LT(octave_filter_response(row - 1, scale, 1000.0f), octave_filter_response(row, scale, 1000.0f));
    }
    EXPECT_LT(octave_filter_response(5, scale, 1000.0f), 1.0f);
  }
}

TEST(OctaveFilterResponse, ScaleIsClampedAndActsLikeAFrequencyFactor) {
  // The clamp ends are 0.25 and 4: a scale of 0.1 must give the very bits of 0.25, and 9 those of
  // 4.
  EXPECT_EQ(octave_filter_response(2, 0.1f, 700.0f), octave_filter_response(2, 0.25f, 700.0f));
  EXPECT_EQ(octave_filter_response(2, 9.0f, 700.0f), octave_filter_response(2, 4.0f, 700.0f));
  // Doubling the capacitors is doubling the frequency.
  EXPECT_NEAR(octave_filter_response(3, 2.0f, 500.0f), octave_filter_response(3, 1.0f, 1000.0f), 1e-6f);
}

TEST(OctaveFilterResponse, FallsEighteenDecibelsPerOctaveFarAboveTheCorner) {
  // Far above the corner a third-order low-pass falls with the cube of the frequency, so one
  // octave leaves 1/8 of the level: 20 * log10(1/8) = -18.06 dB.
  const double ratio = octave_filter_response(0, 1.0f, 40000.0f) / octave_filter_response(0, 1.0f, 20000.0f);
  EXPECT_NEAR(20.0 * std::log10(ratio), -18.06, 0.1);
}

// Gain of the running filter for a sine of `hz`, relative to its 15/143 at 0 Hz.
double measured_gain(std::size_t row, double hz, double rate) {
  OctaveFilter filter(rate, kOctaveCapacitors[row]);
  std::vector<float> out;
  // One second of samples, of which the second half is measured, so the start-up transient has
  // died away. That half second holds whole cycles of the tones used here (200 Hz gives 100),
  // which keeps the RMS free of a partial cycle.
  const std::size_t frames = static_cast<std::size_t>(rate);
  for (std::size_t i = 0; i < frames; ++i) {
    out.push_back(filter.process(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate)));
  }
  const std::span<const float> steady = std::span<const float>(out).subspan(frames / 2);
  // RMS times the square root of 2 is the amplitude of a sine; dividing by the ladder's DC gain
  // makes the result comparable with the response curve, which is 1 at 0 Hz.
  return test_support::rms(steady) * std::sqrt(2.0) / kLadderDcGain;
}

TEST(OctaveFilter, PassesFifteenOver143AtZeroHertz) {
  for (std::size_t row = 0; row < kOctaveFilters; ++row) {
    SCOPED_TRACE(row);
    OctaveFilter filter(48000.0, kOctaveCapacitors[row]);
    float out = 0.0f;
    for (int i = 0; i < 48000; ++i) out = filter.process(1.0);
    EXPECT_NEAR(out, 15.0 / 143.0, 1e-7);
  }
}

TEST(OctaveFilter, RunningLadderFollowsTheCurve) {
  const double rate = 48000.0;
  for (std::size_t row : {0u, 3u, 5u}) {
    for (double hz : {200.0, 1000.0, 3000.0}) {
      SCOPED_TRACE(::testing::Message() << "row " << row << " at " << hz << " Hz");
      // Without prewarping, the bilinear map sounds the analog curve at a slightly higher frequency.
      const double analog_hz = rate / std::numbers::pi * std::tan(std::numbers::pi * hz / rate);
      // At 3000 Hz the tangent gives about 3039 Hz, so the curve is read there. Reading it at 3000
      // Hz would compare two different points of the slope.
      const double curve =
          octave_filter_response(static_cast<unsigned>(row), 1.0f, static_cast<float>(analog_hz));
      EXPECT_NEAR(measured_gain(row, hz, rate) / curve, 1.0, 0.002);
    }
  }
}

TEST(OctaveFilter, NewCapacitorsKeepAHeldSignalContinuous) {
  OctaveFilter filter(48000.0, kOctaveCapacitors[2]);
  float last = 0.0f;
  // A tenth of a second of constant input settles the ladder, so a jump after the change can come
  // only from the new capacitors and not from a charge still under way.
  for (int i = 0; i < 4800; ++i) last = filter.process(1.0);
  filter.set_capacitors(2.0f * kOctaveCapacitors[2]);
  EXPECT_NEAR(filter.process(1.0), last, 1e-6f) << "a settled DC level does not jump";
  EXPECT_EQ(filter.capacitor(), static_cast<double>(2.0f * kOctaveCapacitors[2]));
}

TEST(OctaveFilter, ResetMatchesAFreshFilter) {
  OctaveFilter used(44100.0, kOctaveCapacitors[1]);
  // The filter is first driven with a signal unlike the one compared below. Anything that reset()
  // left in its state would show up in the exact comparison with the fresh filter.
  for (int i = 0; i < 100; ++i) used.process(std::sin(0.1 * i));
  used.reset();
  OctaveFilter fresh(44100.0, kOctaveCapacitors[1]);
  for (int i = 0; i < 100; ++i) {
    const double x = std::cos(0.37 * i);
    ASSERT_EQ(used.process(x), fresh.process(x));
  }
}

TEST(OctaveFilter, TinyCapacitorsAreHeldAtAFloor) {
  OctaveFilter filter(48000.0, 0.0f);
  // A capacitor of zero reads back as the floor value, and the coefficients built from it must
  // still give a finite first sample.
  EXPECT_EQ(filter.capacitor(), 1e-15);
  EXPECT_TRUE(std::isfinite(filter.process(1.0)));
}

}  // namespace
}  // namespace drevolt
