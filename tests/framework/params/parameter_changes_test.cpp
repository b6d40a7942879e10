/*
 * Tests two things that can be watched on a FloatParameter: the ParameterChanges count, which
 * rises by one with each change, and gliding(), which tells whether the smoother is still on its
 * way.
 */
#include "framework/params/parameter_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "framework/params/float_parameter.h"

namespace framework {
namespace {

FloatParameter level() {
  return FloatParameter("Level", 0.5f, {.smoothing = SmoothingKind::linear(10.0f)});
}

TEST(ParameterChangesTest, EveryKindOfChangeMovesTheCountAndNothingElseDoes) {
  struct Case {
    const char* name;
    std::function<void(FloatParameter&)> act;
    uint32_t notes;
  };
  const Case cases[] = {
      {"set_plain", [](FloatParameter& p) { p.set_plain(0.25f); }, 1},
      {"set_normalized", [](FloatParameter& p) { p.set_normalized(0.75f); }, 1},
      {"set_modulation", [](FloatParameter& p) { p.set_modulation(0.1f); }, 1},
      {"request_smoother_reset", [](FloatParameter& p) { p.request_smoother_reset(); }, 1},
      {"set_sample_rate", [](FloatParameter& p) { p.set_sample_rate(48000.0f); }, 1},
      {"refused value", [](FloatParameter& p) { p.set_plain(std::numeric_limits<float>::quiet_NaN()); }, 0},
      {"smoother steps", [](FloatParameter& p) { p.smoothed_next(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParameterChanges changes;
    FloatParameter p = level();
    p.report_changes_to(changes);
    // Only the difference is judged, so it does not matter whether report_changes_to() itself
    // moves the count.
    const uint32_t before = changes.count();
    c.act(p);
    EXPECT_EQ(changes.count() - before, c.notes);
  }
}

TEST(ParameterChangesTest, AParameterNotReportingLeavesTheCountAlone) {
  ParameterChanges changes;
  FloatParameter p = level();
  p.set_plain(0.1f);
  EXPECT_EQ(changes.count(), 0u);
}

TEST(ParameterChangesTest, GlidingLastsExactlyTheGlide) {
  FloatParameter p = level();
  p.set_sample_rate(1000.0f);
  // Takes one step at the unchanged value, so that the glide starts from rest at 0.5.
  p.smoothed_next();
  EXPECT_FALSE(p.gliding());
  p.set_plain(1.0f);
  // At 1000 Hz the 10 ms glide takes 10 steps: after nine it is still under way, and the tenth
  // lands exactly on 1.0.
  for (int i = 0; i < 9; ++i) {
    p.smoothed_next();
    EXPECT_TRUE(p.gliding()) << i;
  }
  EXPECT_EQ(p.smoothed_next(), 1.0f);
  EXPECT_FALSE(p.gliding());
}

}  // namespace
}  // namespace framework
