/*
 * Checks the conversion of a delay's sync division and the tempo into seconds, including the clamp
 * to the time range and the empty result when sync is off.
 */
#include "drevolt/params/fx/synced_delay_time.h"

#include <gtest/gtest.h>

#include <limits>

#include "drevolt/presets/factory_preset.h"

namespace drevolt {
namespace {

TEST(SyncedDelayTimeTest, DivisionsAndClampingToTheTimeRange) {
  // A quarter note lasts 60 / bpm seconds. At 120 bpm 4/1 is 16 quarters, or 8 s, cut to 2 s; at
  // 999 bpm 1/32 is about 0.0075 s, raised to 0.02 s. At the 1 bpm floor even 1/32 takes 7.5 s,
  // hence 2 s.
  const struct {
    const char* name;
    int32_t sync;
    float tempo_bpm;
    float expected_s;
  } cases[] = {
      {"1/4 at 120", 5, 120.0f, 0.5f},
      {"1/8D at 120", 7, 120.0f, 0.375f},
      {"4/1 at 120 clamps to the top", 1, 120.0f, 2.0f},
      {"1/32 at 999 clamps to the bottom", 12, 999.0f, 0.02f},
      {"1/16 at 60", 10, 60.0f, 0.25f},
      {"1/4 at a NaN tempo counts as 1 bpm", 5, std::numeric_limits<float>::quiet_NaN(), 2.0f},
      {"1/32 at 0.5 bpm counts as 1 bpm", 12, 0.5f, 2.0f},
      {"1/32 at 60 bpm", 12, 60.0f, 0.125f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DelayParams delay(init_effect_settings());
    delay.sync.set_plain(static_cast<float>(c.sync));
    const std::optional<float> time = synced_delay_time(delay, c.tempo_bpm);
    ASSERT_TRUE(time.has_value());
    EXPECT_FLOAT_EQ(*time, c.expected_s);
  }
}

TEST(SyncedDelayTimeTest, SyncOffGivesNone) {
  DelayParams delay(init_effect_settings());
  delay.sync.set_plain(0.0f);
  EXPECT_FALSE(synced_delay_time(delay, 120.0f).has_value());
}

}  // namespace
}  // namespace drevolt
