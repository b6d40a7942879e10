/*
 * Checks the list of normalized parameter changes that carries a preset's sound to the host. The
 * list is made from the sound and from the current parameters, whose mod routes help decide which
 * effects are switched on. It starts with the model, goes on with the organ part and the effect
 * part, and ends with the preset when a number is given. Making the list and applying it are
 * separate steps: tests look entries up by parameter, or write them back with apply and then read
 * the parameters.
 */
#include "src/preset_param_changes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "drevolt/params/fx/fx_settings_fields.h"
#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"
#include "tests/support/float_values.h"

namespace vornikel {
namespace {

using drevolt::FactoryPreset;
using drevolt::ParameterChange;
using drevolt::Sound;
using framework::ParameterRef;

using test_support::kNaN;
using test_support::kInf;

constexpr uint8_t kContinentalPreset = 0;  // "Init"
constexpr uint8_t kCompactPreset = 16;     // "Compact Init"

class PresetParamChanges : public ::testing::Test {
 protected:
  // With kNoPreset the list has no entry for the preset parameter and is one shorter.
  std::vector<ParameterChange> changes(const Sound& sound, uint8_t preset = kNoPreset) {
    return preset_param_changes(sound, params, preset);
  }
  // The normalized value of the one change to `ref`; fails the test when there is none or more.
  float change_to(const std::vector<ParameterChange>& list, ParameterRef ref) {
    const ParameterChange* found = nullptr;
    for (const ParameterChange& change : list) {
      if (change.ref == ref) {
        EXPECT_EQ(found, nullptr) << ref->name() << " changed twice";
        found = &change;
      }
    }
    EXPECT_NE(found, nullptr) << ref->name() << " not changed";
    // NaN equals nothing, so a caller's EXPECT_EQ fails too when the change is missing.
    return found != nullptr ? found->normalized : kNaN;
  }
  bool changes_any(const std::vector<ParameterChange>& list, ParameterRef ref) {
    for (const ParameterChange& change : list) {
      if (change.ref == ref) return true;
    }
    return false;
  }
  void apply(const std::vector<ParameterChange>& list) {
    for (const ParameterChange& change : list) change.ref->set_normalized(change.normalized);
  }

  VornikelParams params;
  // A reference into params, so it has to be declared after it.
  drevolt::FxParams& fx = params.fx;
};

TEST_F(PresetParamChanges, ContinentalSoundChangesItsSlidersOnly) {
  const Sound sound = FactoryPreset::sound(kContinentalPreset);
  const std::vector<ParameterChange> list = changes(sound);
  // 10 organ entries (model, six sliders, vib_on, click, gain) and 78 effect entries make 88; the
  // preset is the 89th.
  EXPECT_EQ(list.size(), 88u);
  EXPECT_EQ(changes(sound, kContinentalPreset).size(), 89u);
  for (auto& slider : params.sliders) EXPECT_TRUE(changes_any(list, slider.slider));
  for (auto& tab : params.tabs) EXPECT_FALSE(changes_any(list, tab.tab));
  for (auto& mtb : params.mtbs) EXPECT_FALSE(changes_any(list, mtb.mtb));
  EXPECT_FALSE(changes_any(list, params.vib_fast));
  EXPECT_FALSE(changes_any(list, params.vib_heavy));
  EXPECT_FALSE(changes_any(list, params.bass_level));
}

TEST_F(PresetParamChanges, CompactSoundChangesItsTabsAndSwitchesOnly) {
  const Sound sound = FactoryPreset::sound(kCompactPreset);
  const std::vector<ParameterChange> list = changes(sound);
  // Against the 88 above, six sliders drop out and 15 entries come in: seven tabs, five booster
  // tabs, vib_fast, vib_heavy and bass_level.
  EXPECT_EQ(list.size(), 97u);
  EXPECT_EQ(changes(sound, kCompactPreset).size(), 98u);
  for (auto& slider : params.sliders) EXPECT_FALSE(changes_any(list, slider.slider));
  for (auto& tab : params.tabs) EXPECT_TRUE(changes_any(list, tab.tab));
  EXPECT_EQ(change_to(list, params.bass_level), params.bass_level.normalize(static_cast<float>(sound.bass_level)));
}

TEST_F(PresetParamChanges, ModelComesFirstAndThePresetLast) {
  for (const uint8_t preset : {kContinentalPreset, kCompactPreset, uint8_t{50}}) {
    SCOPED_TRACE(int{preset});
    const Sound sound = FactoryPreset::sound(preset);
    const std::vector<ParameterChange> list = changes(sound, preset);
    EXPECT_EQ(list.front().ref, ParameterRef(params.model));
    // The model has just the values 0 and 1, so its index is already its normalized value.
    EXPECT_EQ(list.front().normalized, static_cast<float>(sound.model));
    EXPECT_EQ(list.back().ref, ParameterRef(params.preset));
    EXPECT_EQ(list.back().normalized, params.preset.normalize(preset));
    EXPECT_FALSE(changes_any(changes(sound), params.preset));
  }
}

TEST_F(PresetParamChanges, EffectPartFollowsTheOrganPart) {
  // Entry 0 is the model and 1 to 6 are the sliders. From 10 on come 58 record fields, eight on
  // switches (68 to 75), eight order slots (76 to 83), three syncs (84 to 86) and the reverb's
  // pre. A field added to the effect record moves all positions after it and changes the totals 88
  // and 97.
  const std::vector<ParameterChange> list = changes(FactoryPreset::sound(kContinentalPreset));
  EXPECT_EQ(list[7].ref, ParameterRef(params.vib_on));
  EXPECT_EQ(list[8].ref, ParameterRef(params.click));
  EXPECT_EQ(list[9].ref, ParameterRef(params.gain));
  EXPECT_EQ(list[10].ref, ParameterRef(fx.dist.drive));   // the record's first field
  EXPECT_EQ(list[67].ref, ParameterRef(fx.rotary.mix));   // and its last
  EXPECT_EQ(list[68].ref, ParameterRef(fx.filter.on));
  EXPECT_EQ(list[75].ref, ParameterRef(fx.rotary.on));
  EXPECT_EQ(list[76].ref, ParameterRef(fx.fx_order[0].kind));
  EXPECT_EQ(list[84].ref, ParameterRef(fx.chorus.sync));
  EXPECT_EQ(list[87].ref, ParameterRef(fx.reverb.pre));
}

TEST_F(PresetParamChanges, GainFromDecibels) {
  struct Case {
    const char* name;
    float gain_db;
    float linear;
  };
  // The factor is 10^(dB/20), so -6 dB gives about 0.501. From -100 dB down it is exactly 0
  // instead of a tiny number, and NaN counts as silence too.
  const Case cases[] = {{"0 dB", 0.0f, 1.0f},      {"-6 dB", -6.0f, std::pow(10.0f, -0.3f)},
                        {"-100 dB", -100.0f, 0.0f}, {"-120 dB", -120.0f, 0.0f},
                        {"NaN", kNaN, 0.0f},        {"-inf", -kInf, 0.0f}};
  Sound sound = FactoryPreset::sound(0);
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    EXPECT_EQ(linear_gain(item.gain_db), item.linear);
    sound.gain_db = item.gain_db;
    EXPECT_EQ(change_to(changes(sound), params.gain), params.gain.normalize(item.linear));
  }
  // A factor of 0 lies below the gain parameter's minimum of 0.001 and becomes the low end;
  // infinity becomes the high end.
  sound.gain_db = -100.0f;
  EXPECT_EQ(change_to(changes(sound), params.gain), 0.0f);
  sound.gain_db = kInf;
  EXPECT_EQ(change_to(changes(sound), params.gain), 1.0f);
}

TEST_F(PresetParamChanges, RoutesKeepTheEffectsTheyDriveSwitchedOn) {
  Sound sound = FactoryPreset::sound(0);
  // With both mixes at 0, only a route can switch these effects on.
  sound.fx.chorus_mix = 0.0f;
  sound.fx.rotary_mix = 0.0f;
  drevolt::ModSlot& route = params.matrix.slots[0];
  route.dst.set_plain(static_cast<float>(drevolt::ModTarget::FxChorusRate));
  route.amt.set_plain(0.5f);
  route.byp.set_plain(0.0f);
  EXPECT_EQ(change_to(changes(sound), fx.chorus.on), 1.0f);
  // A bypassed route does not count, and neither does one with amount 0, tried next.
  route.byp.set_plain(1.0f);
  EXPECT_EQ(change_to(changes(sound), fx.chorus.on), 0.0f);
  route.byp.set_plain(0.0f);
  route.amt.set_plain(0.0f);
  EXPECT_EQ(change_to(changes(sound), fx.chorus.on), 0.0f);

  // A route to the rotary speed leaves the rotary off even at full amount. The first slot has this
  // target and amount by default, so counting it would switch the rotary on with an untouched
  // matrix.
  route.dst.set_plain(static_cast<float>(drevolt::ModTarget::FxRotarySpeed));
  route.amt.set_plain(1.0f);
  EXPECT_EQ(change_to(changes(sound), fx.rotary.on), 0.0f);
}

TEST_F(PresetParamChanges, SwitchesFollowTheMixesOtherwise) {
  Sound sound = FactoryPreset::sound(0);
  sound.fx.delay_mix = 0.2f;
  sound.fx.reverb_mix = 0.0f;
  // Comparisons with NaN are false, so this mix leaves its effect off.
  sound.fx.eq_mix = kNaN;  // not above 0
  const std::vector<ParameterChange> list = changes(sound);
  EXPECT_EQ(change_to(list, fx.delay.on), 1.0f);
  EXPECT_EQ(change_to(list, fx.reverb.on), 0.0f);
  EXPECT_EQ(change_to(list, fx.eq.on), 0.0f);
}

TEST_F(PresetParamChanges, OrderSyncAndPreDelayReturnToTheirDefaults) {
  // Moves all of these away from their defaults first; otherwise the test would pass even if the
  // list left them out.
  for (auto& slot : fx.fx_order) slot.kind.set_plain(0.0f);
  for (framework::EnumParameter* sync : {&fx.chorus.sync, &fx.flanger.sync, &fx.delay.sync}) sync->set_plain(5.0f);
  fx.reverb.pre.set_plain(0.2f);
  apply(changes(FactoryPreset::sound(30)));
  std::vector<int32_t> order;
  for (const auto& slot : fx.fx_order) order.push_back(slot.kind.value());
  // The default order holds each of the kinds 1 to 8 once.
  EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 7, 3, 4, 5, 8, 6}));
  EXPECT_EQ(fx.chorus.sync.value(), 0);
  EXPECT_EQ(fx.flanger.sync.value(), 0);
  EXPECT_EQ(fx.delay.sync.value(), 0);
  EXPECT_EQ(fx.reverb.pre.plain(), 0.0f);
}

TEST_F(PresetParamChanges, OutOfRangeValuesGiveTheNearerEnd) {
  Sound sound = FactoryPreset::sound(0);
  // The slider range is 0 to 8, so 12 becomes normalized 1 and -3 becomes 0. Infinities and the
  // integer voice number are limited in the same way.
  sound.sliders[0] = 12.0f;
  sound.sliders[1] = -3.0f;
  sound.click = kInf;
  sound.fx.delay_time = -kInf;
  sound.fx.chorus_voices = 9;
  const std::vector<ParameterChange> list = changes(sound);
  EXPECT_EQ(change_to(list, params.sliders[0].slider), 1.0f);
  EXPECT_EQ(change_to(list, params.sliders[1].slider), 0.0f);
  EXPECT_EQ(change_to(list, params.click), 1.0f);
  EXPECT_EQ(change_to(list, fx.delay.time), 0.0f);
  EXPECT_EQ(change_to(list, fx.chorus.voices), 1.0f);
}

// A pasted text may say "nan": such a field gives its parameter's default, the list keeps its
// shape, and nothing the host receives is NaN or outside 0 to 1.
TEST_F(PresetParamChanges, NanFieldsGiveTheParametersDefaults) {
  Sound sound = FactoryPreset::sound(0);
  sound.sliders.fill(kNaN);
  sound.click = kNaN;
  sound.gain_db = kNaN;
  // Visits the record's fields as member pointers and spoils just the floats, since an integer
  // cannot hold NaN. The member expression is an lvalue, so its reference has to be removed before
  // the type is compared.
  drevolt::for_each_fx_field(fx, [&sound](auto field, auto&) {
    if constexpr (std::is_same_v<std::remove_reference_t<decltype(sound.fx.*field)>, float>) sound.fx.*field = kNaN;
  });
  const std::vector<ParameterChange> list = changes(sound, 0);
  const std::vector<ParameterChange> init = changes(FactoryPreset::sound(0), 0);
  // ASSERT, because the loop reads init at the same index.
  ASSERT_EQ(list.size(), init.size());
  for (size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(list[i].ref->name());
    EXPECT_EQ(list[i].ref, init[i].ref);
    // NaN fails both comparisons, so this catches it as well as values outside the range.
    EXPECT_TRUE(list[i].normalized >= 0.0f && list[i].normalized <= 1.0f);
  }
  // This slider defaults to 8, the top of its range, so a NaN that merely became 0 would be
  // noticed.
  EXPECT_EQ(change_to(list, params.sliders[1].slider), params.sliders[1].slider.default_normalized());
  EXPECT_EQ(change_to(list, params.click), params.click.default_normalized());
  EXPECT_EQ(change_to(list, fx.chorus.rate), fx.chorus.rate.default_normalized());
  EXPECT_EQ(change_to(list, fx.eq.hcut), fx.eq.hcut.default_normalized());
  // Gain is the exception: linear_gain turns NaN into 0 before the parameter sees it, so the
  // result is the low end and not the default factor of 1.
  EXPECT_EQ(change_to(list, params.gain), 0.0f);
}

// The editor's check that the parameters still match the selected preset: right after applying
// a preset's list, the same list asks for no change.
TEST_F(PresetParamChanges, AppliedPresetMatchesItsOwnList) {
  for (uint8_t preset = 0; preset < FactoryPreset::count; ++preset) {
    SCOPED_TRACE(FactoryPreset::name(preset));
    const std::vector<ParameterChange> list = changes(FactoryPreset::sound(preset), preset);
    // Each preset goes on top of the one before, without a reset. Controls of the other model keep
    // their old values, which does no harm because the list does not mention them.
    apply(list);
    // Made anew after applying, so switches that depend on the parameters are worked out again.
    for (const ParameterChange& change : changes(FactoryPreset::sound(preset), preset)) {
      // Leaves room for the rounding from normalized to plain and back.
      EXPECT_NEAR(change.ref->normalized(), change.normalized, 0.0001f) << change.ref->name();
    }
  }
}

}  // namespace
}  // namespace vornikel
