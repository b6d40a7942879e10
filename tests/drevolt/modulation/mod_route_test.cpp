/*
 * Checks the arithmetic of a single modulation route: how a slot's parameters become a plain
 * ModRoute, what that route adds for given source values, and between which bounds it can move.
 * The value is the source, optionally flipped and scaled by a second source, times the amount. An
 * empty result marks a route to be skipped, which is not the same as one whose value is 0.
 */
#include "drevolt/modulation/mod_route.h"

#include <gtest/gtest.h>

#include <limits>

namespace drevolt {
namespace {

// Routes hold their sources as bytes, and the same number indexes the array of source values.
constexpr uint8_t src(ModSource s) { return static_cast<uint8_t>(s); }
constexpr uint8_t kCutoff = static_cast<uint8_t>(ModTarget::FxFilterCutoff);

TEST(RouteRangeTest, SpansOfSourceViaFlipAndAmount) {
  // The wheel spans 0 to 1, pitch bend and the LFO -1 to 1. Flip swaps the two kinds of span: a
  // flipped wheel covers -1 to 1, a flipped LFO 0 to 1.
  const struct {
    const char* name;
    ModRoute route;
    float lo, hi;
  } cases[] = {
      {"mod wheel, 0.5", {.amount = 0.5f, .source = src(ModSource::ModWheel)}, 0.0f, 0.5f},
      {"pitch bend, 0.5", {.amount = 0.5f, .source = src(ModSource::PitchBend)}, -0.5f, 0.5f},
      {"mod wheel flipped, -1", {.amount = -1.0f, .source = src(ModSource::ModWheel), .flip = true}, -1.0f, 1.0f},
      {"mod wheel via LFO 1, 1",
       {.amount = 1.0f, .via = src(ModSource::Lfo1), .source = src(ModSource::ModWheel)}, -1.0f, 1.0f},
      {"LFO 1 flipped, 1", {.amount = 1.0f, .source = src(ModSource::Lfo1), .flip = true}, 0.0f, 1.0f},
      {"mod wheel via pedal, -0.5",
       {.amount = -0.5f, .via = src(ModSource::Pedal), .source = src(ModSource::ModWheel)}, -0.5f, 0.0f},
      {"aimed at nothing still has a range", {.amount = 1.0f, .target = 0, .source = src(ModSource::Random)}, -1.0f,
       1.0f},
      {"bypassed", {.amount = 1.0f, .source = src(ModSource::PitchBend), .bypass = true}, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The bounds come back in rising order even for a negative amount: wheel via pedal at -0.5
    // gives -0.5 to 0.
    const auto [lo, hi] = route_range(c.route);
    EXPECT_FLOAT_EQ(lo, c.lo);
    EXPECT_FLOAT_EQ(hi, c.hi);
  }
}

TEST(RouteValueTest, FlipViaAndSkippedRoutes) {
  ModSourceValues sources{};
  // The other sources stay at 0. A flipped velocity of 0 becomes -1 and gives -0.6 at amount 0.6,
  // while a flipped LFO at 0 becomes 0.5 and gives 0.3.
  sources[src(ModSource::ModWheel)] = 0.25f;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* name;
    ModRoute route;
    std::optional<float> value;
  } cases[] = {
      {"mod wheel, 0.5", {.amount = 0.5f, .target = kCutoff, .source = src(ModSource::ModWheel)}, 0.125f},
      {"LFO 1 without a signal", {.amount = 0.6f, .target = kCutoff, .source = src(ModSource::Lfo1)}, 0.0f},
      {"LFO 1 flipped", {.amount = 0.6f, .target = kCutoff, .source = src(ModSource::Lfo1), .flip = true}, 0.3f},
      {"velocity flipped", {.amount = 0.6f, .target = kCutoff, .source = src(ModSource::Velocity), .flip = true},
       -0.6f},
      {"mod wheel via pitch bend",
       {.amount = 1.0f, .target = kCutoff, .via = src(ModSource::PitchBend), .source = src(ModSource::ModWheel)},
       0.0f},
      {"bypassed", {.amount = 0.5f, .target = kCutoff, .source = src(ModSource::ModWheel), .bypass = true}, {}},
      {"aimed at nothing", {.amount = 0.5f, .target = 0, .source = src(ModSource::ModWheel)}, {}},
      {"amount 0", {.amount = 0.0f, .target = kCutoff, .source = src(ModSource::ModWheel)}, {}},
      {"amount NaN", {.amount = nan, .target = kCutoff, .source = src(ModSource::ModWheel)}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<float> value = route_value(c.route, sources);
    // A silent LFO must still give a value of 0, whereas a route that is bypassed, aimed at
    // nothing, or has amount 0 or NaN gives none. Stopping on a mismatch also protects the
    // dereferences below.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_FLOAT_EQ(*value, *c.value);
    }
  }
}

TEST(ReadRouteTest, SlotValuesMapToTheRoute) {
  ModSlot slot(1, ModSource::Pedal, ModTarget::FxChorusMix, -0.75f);
  // Parameters store choices as floats. ModVia is an enumeration of its own, so reading must
  // translate its Lfo2 into the number ModSource uses.
  slot.via.set_plain(static_cast<float>(ModVia::Lfo2));
  slot.flip.set_plain(1.0f);
  const ModRoute route = read_route(slot);
  EXPECT_EQ(route.source, src(ModSource::Pedal));
  EXPECT_EQ(route.target, static_cast<uint8_t>(ModTarget::FxChorusMix));
  EXPECT_EQ(route.via, src(ModSource::Lfo2));
  EXPECT_FLOAT_EQ(route.amount, -0.75f);
  EXPECT_TRUE(route.flip);
  EXPECT_FALSE(route.bypass);

  // No second source has its own marker, as every plain source number would name a source.
  slot.via.set_plain(static_cast<float>(ModVia::None));
  EXPECT_EQ(read_route(slot).via, kNoVia);
}

}  // namespace
}  // namespace drevolt
