/*
 * Checks SmoothedFxSettings against a plain read of the parameters, bit for bit, over a run of
 * timed changes. Two identically built FxParams receive the same changes at the same samples; one
 * goes through the reader under test, the other through read_every_field, which steps every float
 * smoother once per sample. Both need the same sample rate before the first read, since the glides
 * are compared sample by sample. A second test hands one reader two different sets in turn.
 */
#include "drevolt/modulation/smoothed_fx_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <type_traits>

#include "drevolt/params/fx/fx_settings_fields.h"
#include "drevolt/presets/factory_preset.h"
#include "framework/params/float_parameter.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"
#include "tests/drevolt/params/fx/fx_settings_bits.h"

namespace drevolt {
namespace {

using testing::expect_same_bits;
using testing::kPluginFxOrder;

constexpr float kRate = 48000.0f;

// Every field read in full on every sample: each float through its smoother, stepped once.
FxSettings read_every_field(FxParams& fx) {
  FxSettings settings;
  for_each_fx_field(fx, [&settings](auto field, auto& parameter) {
    using Value = std::remove_reference_t<decltype(settings.*field)>;
    if constexpr (std::is_same_v<Value, float>) {
      // Reading advances the glide by one sample, so a second read of the same set within a sample
      // would put it ahead of the other set.
      settings.*field = parameter.smoothed_next();
    } else if constexpr (std::is_same_v<Value, bool>) {
      settings.*field = parameter.value();
    } else if constexpr (std::is_same_v<Value, uint8_t>) {
      // Clamping comes before the narrowing cast: 300 becomes 255, where the cast alone would wrap
      // it to 44.
      settings.*field = static_cast<uint8_t>(std::clamp(parameter.value(), 0, 255));
    } else {
      const int32_t value = parameter.value();
      // A choice below 0 or past the last variant gives the field's zero value rather than an enum
      // value without a name.
      settings.*field =
          value >= 0 && static_cast<size_t>(value) < variant_count<Value>() ? static_cast<Value>(value) : Value{};
    }
  });
  return settings;
}

void set_rate(FxParams& fx) {
  for (const framework::ParameterRow& row : fx.list_parameters()) {
    // The kind check is what makes the downcast below valid; other kinds have no rate set here.
    if (row.ref.kind() == framework::ParameterKind::Float) {
      static_cast<framework::FloatParameter&>(row.ref.parameter()).set_sample_rate(kRate);
    }
  }
}

using Change = std::function<void(FxParams&)>;

TEST(SmoothedFxSettingsTest, GivesTheBitsOfAFullReadOnEverySample) {
  // Overlapping glides of different lengths, a retarget mid-glide, a modulation, a reset
  // mid-glide, a change of choice, a value equal to the current one and a refused one.
  const std::multimap<uint32_t, Change> changes = {
      {0, [](FxParams& fx) { fx.filter.mix.set_plain(0.9f); }},
      {0, [](FxParams& fx) { fx.rotary.dist.set_plain(1.7f); }},
      {17, [](FxParams& fx) { fx.eq.lgain.set_plain(-9.0f); }},
      {100, [](FxParams& fx) { fx.filter.mix.set_plain(0.1f); }},
      {100, [](FxParams& fx) { fx.dist.drive.set_modulation(0.3f); }},
      {150, [](FxParams& fx) { fx.reverb.type.set_plain(2.0f); }},
      {300, [](FxParams& fx) { fx.rotary.dist.request_smoother_reset(); }},
      {500, [](FxParams& fx) { fx.chorus.depth.set_plain(fx.chorus.depth.value()); }},
      {700, [](FxParams& fx) { fx.delay.fb.set_plain(std::numeric_limits<float>::infinity()); }},
      {900, [](FxParams& fx) { fx.delay.time.set_plain(0.75f); }},
      {2500, [](FxParams& fx) { fx.dist.drive.set_modulation(0.0f); }},
  };
  // Two sets are needed because each read moves the smoothers of the set it reads.
  FxParams fast{init_effect_settings(), kPluginFxOrder};
  FxParams direct{init_effect_settings(), kPluginFxOrder};
  set_rate(fast);
  set_rate(direct);
  SmoothedFxSettings settings;
  // The last change comes at sample 2500, which leaves 9500 samples, about 198 ms at 48 kHz, for
  // glides to run on and settle.
  for (uint32_t sample = 0; sample < 12000; ++sample) {
    for (auto [at, end] = changes.equal_range(sample); at != end; ++at) {
      at->second(fast);
      at->second(direct);
    }
    const FxSettings expected = read_every_field(direct);
    expect_same_bits(fast, settings.next(fast), expected, sample);
    if (HasFatalFailure()) return;
  }
}

// Two sets built alike have the same change count; the second is still read in full.
TEST(SmoothedFxSettingsTest, ReadsAnotherSetInFull) {
  FxSettings other = init_effect_settings();
  other.fxfilter_mix = 0.25f;
  FxParams first{init_effect_settings(), kPluginFxOrder};
  FxParams second{other, kPluginFxOrder};
  ASSERT_EQ(first.changes.count(), second.changes.count());
  SmoothedFxSettings settings;
  // The reader now holds the first set's values, so one that compared change counts alone would
  // return the first set's mix below.
  settings.next(first);
  EXPECT_EQ(settings.next(second).fxfilter_mix, 0.25f);
}

}  // namespace
}  // namespace drevolt
