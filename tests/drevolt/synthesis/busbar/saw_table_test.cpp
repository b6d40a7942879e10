#include "drevolt/synthesis/busbar/saw_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace drevolt {
namespace {

TEST(SawTable, HoldsExactlyItsPartialsWithSawAmplitudes) {
  const uint32_t partials = 20;
  const SawTable table(partials, 2048);
  // One table cycle, measured without a window: bin k is the k-th harmonic.
  const std::size_t length = table.length();
  for (uint32_t k = 1; k < 60; ++k) {
    double re = 0.0, im = 0.0;
    for (std::size_t i = 0; i < length; ++i) {
      const double angle = 2.0 * std::numbers::pi * k * i / length;
      re += table.sample(i) * std::cos(angle);
      im += table.sample(i) * std::sin(angle);
    }
    const double amplitude = 2.0 * std::hypot(re, im) / length;
    SCOPED_TRACE(k);
    const double expected = k <= partials ? 2.0 / (std::numbers::pi * k) : 0.0;
    EXPECT_NEAR(amplitude, expected, 1e-6);
  }
}

TEST(SawTable, RisesFromMinusOneToOneAndStartsAtZero) {
  const SawTable table(1, 2048);  // a pure sine: -(2/pi) sin
  EXPECT_EQ(table.sample(0), 0.0f);
  EXPECT_NEAR(table.sample(512), -2.0 / std::numbers::pi, 1e-6);
  const SawTable rich(260, 16384);
  // Away from the wrap the series follows the ideal ramp 2 i / L - 1.
  for (std::size_t i : {1024u, 4096u, 8192u, 12288u, 15360u}) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(rich.sample(i), 2.0 * i / 16384.0 - 1.0, 0.005);
  }
}

TEST(SawTable, ShiftTurnsAPhaseIntoAnIndexAndInterpolates) {
  const SawTable table(1, 4096);
  EXPECT_EQ(table.shift(), 20u);
  EXPECT_EQ(table.read(0), table.sample(0));
  EXPECT_EQ(table.read(5u << 20), table.sample(5));
  const float halfway = table.read((5u << 20) + (1u << 19));
  EXPECT_FLOAT_EQ(halfway, 0.5f * (table.sample(5) + table.sample(6)));
  // The last cell interpolates towards the first.
  const float wrap = table.read((4095u << 20) + (1u << 19));
  EXPECT_FLOAT_EQ(wrap, 0.5f * (table.sample(4095) + table.sample(0)));
}

}  // namespace
}  // namespace drevolt
