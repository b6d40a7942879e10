/*
 * Checks what an effect set holds right after it is built from a settings record and a slot order.
 * The record supplies each parameter's starting value and its default, the on switches are derived
 * from the mixes, and the order bytes become slot numbers. Further tests cover how values glide
 * after a change and how the ranges are skewed. Each test builds its own set, so no state is
 * shared between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using framework::ParameterRow;
using framework::SmoothingKind;
using testing::kPluginFxOrder;
using testing::listed;

TEST(FxParamsDefaultsTest, InitSoundSwitchesOnOnlyTheReverb) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  for (const char* id : {"filter_on", "dist_on", "chorus_on", "flanger_on", "delay_on", "eq_on", "rotary_on"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(listed(rows, id).plain(), 0.0f);
  }
  EXPECT_TRUE(fx.reverb.on.value());
  EXPECT_FLOAT_EQ(fx.reverb.mix.plain(), 0.1f);
}

// Sync value 0 is the entry shown as "Hz", so these three effects start without a note division.
TEST(FxParamsDefaultsTest, InitSoundGivesTheOtherDefaults) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  EXPECT_EQ(fx.chorus.voices.value(), 2);
  EXPECT_EQ(fx.rotary.speed.value(), static_cast<int32_t>(RotarySpeed::Slow));
  EXPECT_FALSE(fx.rotary.brake.value());
  for (const framework::EnumParameter* sync : {&fx.chorus.sync, &fx.flanger.sync, &fx.delay.sync}) {
    SCOPED_TRACE(sync->name());
    EXPECT_EQ(sync->value(), 0);
    EXPECT_EQ(sync->value_text(sync->plain()), "Hz");
  }
  EXPECT_EQ(fx.reverb.pre.plain(), 0.0f);
  EXPECT_EQ(fx.filter.cutoff.plain(), 2000.0f);
  EXPECT_EQ(fx.chorus.tone.plain(), 20000.0f);
  EXPECT_EQ(fx.eq.lcut.plain(), 20.0f);
  EXPECT_EQ(fx.delay.time.plain(), 0.3f);
}

// A slot stores the kind plus one, which leaves 0 free for an empty slot. The order's third entry
// is kind 6, so slot 3 holds 7. Pads start at x = 0 and y = 1.
TEST(FxParamsDefaultsTest, OrderSlotsHoldKindsPlusOneAndPadsTheirFirstTwoRows) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<int32_t> expected_slots = {1, 2, 7, 3, 4, 5, 8, 6};
  for (size_t n = 0; n < kFxSlotCount; ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(fx.fx_order[n].kind.value(), expected_slots[n]);
    EXPECT_EQ(fx.fx_pad[n].x.value(), 0);
    EXPECT_EQ(fx.fx_pad[n].y.value(), 1);
  }
}

// The one is added in eight bits before the range clamp. Clamping first would turn 255 + 1 = 256
// into 15 instead of the empty slot 0.
TEST(FxParamsDefaultsTest, OrderSlotDefaultsAreByteSums) {
  FxParams fx(init_effect_settings(), {255, 7, 14, 20, 0, 0, 0, 0});
  EXPECT_EQ(fx.fx_order[0].kind.value(), 0);   // 255 + 1 wraps to an empty slot
  EXPECT_EQ(fx.fx_order[1].kind.value(), 8);
  EXPECT_EQ(fx.fx_order[2].kind.value(), 15);
  EXPECT_EQ(fx.fx_order[3].kind.value(), 15);  // 21 is clamped into the range
}

// The range is wider than the eight effects, so 12 is kept although it matches none of them. A
// value past the top is still accepted, and set_plain returns true after storing 15.
TEST(FxParamsDefaultsTest, AnOrderSlotAcceptsValuesUpToFifteen) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  framework::IntParameter& slot = fx.fx_order[2].kind;
  EXPECT_TRUE(slot.set_plain(12.0f));
  EXPECT_EQ(slot.value(), 12);
  EXPECT_EQ(slot.parse_text("12"), 12.0f);
  EXPECT_TRUE(slot.set_plain(40.0f));
  EXPECT_EQ(slot.value(), 15);
}

// Each effect is on exactly when its mix is above 0; a mix that is not a number is not.
TEST(FxParamsDefaultsTest, OnSwitchesFollowTheirMixes) {
  FxSettings settings = init_effect_settings();
  settings.fxfilter_mix = 0.5f;
  // There is no audibility threshold: even a tiny positive mix turns the effect on.
  settings.dist_mix = 1e-6f;
  // Comparisons such as greater-than are false for a NaN, so a test for "above 0" leaves the
  // effect off. The negated form, "not at or below 0", would switch it on.
  settings.chorus_mix = std::numeric_limits<float>::quiet_NaN();
  settings.flanger_mix = -0.5f;
  settings.delay_mix = 0.3f;
  settings.reverb_mix = 0.0f;
  settings.eq_mix = 1.0f;
  settings.rotary_mix = 0.7f;
  FxParams fx(settings, kPluginFxOrder);
  EXPECT_TRUE(fx.filter.on.value());
  EXPECT_TRUE(fx.dist.on.value());
  EXPECT_FALSE(fx.chorus.on.value());
  EXPECT_FALSE(fx.flanger.on.value());
  EXPECT_TRUE(fx.delay.on.value());
  EXPECT_FALSE(fx.reverb.on.value());
  EXPECT_TRUE(fx.eq.on.value());
  EXPECT_TRUE(fx.rotary.on.value());
}

// The expected numbers pin the position of each enum entry, since a parameter stores an enum as
// its index.
TEST(FxParamsDefaultsTest, EnumsVoicesAndBrakeComeFromTheSettings) {
  FxSettings settings = init_effect_settings();
  settings.fxfilter_mode = FxFilterMode::Notch;
  settings.dist_shape = DistortionShape::Fold;
  settings.chorus_shape = LfoShape::Triangle;
  settings.flanger_shape = LfoShape::Triangle;
  settings.delay_type = DelayMode::Bbd;
  settings.reverb_type = ReverbType::Plate;
  settings.rotary_speed = RotarySpeed::Fast;
  settings.chorus_voices = 4;
  settings.rotary_brake = true;
  settings.eq_mid_q = 3.5f;
  FxParams fx(settings, kPluginFxOrder);
  EXPECT_EQ(fx.filter.mode.value(), 3);
  EXPECT_EQ(fx.dist.shape.value(), 2);
  EXPECT_EQ(fx.chorus.shape.value(), 1);
  EXPECT_EQ(fx.flanger.shape.value(), 1);
  EXPECT_EQ(fx.delay.type.value(), 3);
  EXPECT_EQ(fx.reverb.type.value(), 2);
  EXPECT_EQ(fx.rotary.speed.value(), 2);
  EXPECT_EQ(fx.chorus.voices.value(), 4);
  EXPECT_TRUE(fx.rotary.brake.value());
  EXPECT_EQ(fx.eq.mq.plain(), 3.5f);
  // The default follows the record too, not only the current value.
  EXPECT_EQ(fx.eq.mq.default_plain(), 3.5f);
}

// The two parameters left unsmoothed are times in seconds. The two rotary distances take ten times
// as long as the other floats, 200 ms against 20 ms.
TEST(FxParamsDefaultsTest, SmoothingPerParameter) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  size_t floats = 0;
  for (const ParameterRow& row : fx.list_parameters()) {
    const framework::FloatParameter* p = row.ref.as_float();
    // Switches, enums and integers give null here and are skipped. The count after the loop proves
    // that all 50 floats were really visited.
    if (p == nullptr) continue;
    SCOPED_TRACE(row.id);
    ++floats;
    const SmoothingKind kind = p->smoothing();
    if (row.id == "delay_time" || row.id == "reverb_pre") {
      EXPECT_EQ(kind.shape, SmoothingKind::Shape::None);
    } else {
      EXPECT_EQ(kind.shape, SmoothingKind::Shape::Linear);
      EXPECT_EQ(kind.time_ms, row.id == "rotary_dist" || row.id == "rotary_spread" ? 200.0f : 20.0f);
    }
    EXPECT_EQ(p->step(), 0.0f);
  }
  EXPECT_EQ(floats, 50u);
}

// An unsmoothed parameter's first sample is already the new value; a 20 ms glide at 1 kHz
// takes 20 samples.
TEST(FxParamsDefaultsTest, UnsmoothedFloatsJumpAndOthersGlide) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  // One sample is drawn at the default before the change, so the next one shows the first step
  // away from it.
  for (framework::FloatParameter* p : {&fx.delay.time, &fx.reverb.pre, &fx.dist.bias, &fx.rotary.dist}) {
    p->set_sample_rate(1000.0f);
    p->smoothed_next();
  }
  fx.delay.time.set_plain(1.0f);
  fx.reverb.pre.set_plain(0.1f);
  fx.dist.bias.set_plain(1.0f);
  fx.rotary.dist.set_plain(2.0f);
  EXPECT_EQ(fx.delay.time.smoothed_next(), 1.0f);
  EXPECT_EQ(fx.reverb.pre.smoothed_next(), 0.1f);
  EXPECT_FLOAT_EQ(fx.dist.bias.smoothed_next(), 1.0f / 20.0f);
  // The move from 0.6 to 2.0 is spread over 200 ms, which is 200 samples at 1 kHz. The first step
  // is therefore 1.4 / 200 = 0.007, giving 0.607.
  EXPECT_FLOAT_EQ(fx.rotary.dist.smoothed_next(), 0.6f + 1.4f / 200.0f);
}

// One float parameter's expected bounds and the exponent that bends its normalized scale.
struct RangeCase {
  const char* id;
  float min;
  float max;
  float skew;
};

TEST(FxParamsDefaultsTest, SkewedRangesMapAsDeclared) {
  FxParams fx(init_effect_settings(), kPluginFxOrder);
  const std::vector<ParameterRow> rows = fx.list_parameters();
  const RangeCase cases[] = {
      {"filter_cutoff", 20.0f, 20000.0f, 0.25f},   {"dist_drive", 1.0f, 20.0f, 0.5f},
      {"chorus_rate", 0.05f, 10.0f, 0.35355338f}, {"chorus_tone", 1000.0f, 20000.0f, 0.25f},
      {"delay_time", 0.02f, 2.0f, 0.5f},          {"eq_mq", 0.3f, 8.0f, 0.35355338f},
      {"eq_lcut", 20.0f, 1000.0f, 0.25f},         {"eq_hfreq", 1000.0f, 16000.0f, 0.25f},
      {"flanger_damp", 500.0f, 20000.0f, 0.25f},  {"dist_xover", 60.0f, 500.0f, 0.25f},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.id);
    const ParameterRow* row = testing::find_row(rows, c.id);
    ASSERT_NE(row, nullptr);
    const framework::FloatParameter* p = row->ref.as_float();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->range().min(), c.min);
    EXPECT_EQ(p->range().max(), c.max);
    EXPECT_EQ(p->range().skew(), c.skew);
    // A point a quarter of the way up the plain range must normalize to 0.25 raised to the skew.
    // For the filter cutoff that is 20 + 19980 * 0.25 = 5015 Hz, at 0.25^0.25, about 0.707. An
    // exponent below 1 thus gives low values more of the control's travel.
    const float quarter = c.min + (c.max - c.min) * 0.25f;
    EXPECT_NEAR(p->normalize(quarter), std::pow(0.25f, c.skew), 1e-5f);
  }
}

}  // namespace
}  // namespace drevolt
