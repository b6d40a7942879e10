/*
 * Checks the conversion of a note division and a tempo to a rate in hertz: tempo / 60 gives beats
 * per second, divided by the beats in one period. The cases cover each division from 1 to 12,
 * division 0 as off, and tempos that are not finite or lie outside 1 to 999.
 */
#include "drevolt/modulation/sync_rate_hz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace drevolt {
namespace {

TEST(SyncRateHzTest, EveryDivisionAt120Bpm) {
  // Two beats per second over the beats of "4/1" .. "1/32".
  const float expected_hz[12] = {0.125f, 0.25f, 0.5f, 1.0f, 2.0f, 3.0f, 8.0f / 3.0f, 4.0f, 6.0f, 8.0f, 12.0f, 16.0f};
  for (uint8_t division = 1; division <= 12; ++division) {
    SCOPED_TRACE("division " + std::to_string(division));
    const std::optional<float> rate = sync_rate_hz(division, 120.0f);
    // Stops before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(rate.has_value());
    EXPECT_FLOAT_EQ(*rate, expected_hz[division - 1]);
  }
}

TEST(SyncRateHzTest, OffIsNone) {
  EXPECT_FALSE(sync_rate_hz(0, 120.0f).has_value());
  // Off wins over the tempo: a NaN that would otherwise count as 120 still gives no rate.
  EXPECT_FALSE(sync_rate_hz(0, std::numeric_limits<float>::quiet_NaN()).has_value());
}

TEST(SyncRateHzTest, TempoOutsideItsRange) {
  const struct {
    const char* name;
    float tempo_bpm;
    float expected_hz;  // for "1/4", one period per beat
  } cases[] = {
      {"NaN counts as 120", std::numeric_limits<float>::quiet_NaN(), 2.0f},
      {"infinity counts as 120", std::numeric_limits<float>::infinity(), 2.0f},
      {"0.5 counts as 1", 0.5f, 1.0f / 60.0f},
      {"negative counts as 1", -30.0f, 1.0f / 60.0f},
      {"5000 counts as 999", 5000.0f, 999.0f / 60.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(sync_rate_hz(5, c.tempo_bpm).value(), c.expected_hz);
  }
}

}  // namespace
}  // namespace drevolt
