// The synced rates and time kept between changes against both worked out afresh on every sample.
#include "drevolt/modulation/tempo_sync.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <iterator>
#include <limits>
#include <map>

#include "drevolt/modulation/sync_rate_hz.h"
#include "drevolt/params/fx/sync_beats.h"
#include "drevolt/params/fx/synced_delay_time.h"
#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using testing::kPluginFxOrder;

constexpr float kQuietNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Free values no synced one equals, so a field left alone shows.
FxSettings free_settings() {
  FxSettings settings;
  settings.chorus_rate = 0.7f;
  settings.flanger_rate = 0.3f;
  settings.delay_time = 0.45f;
  return settings;
}

FxSettings synced_afresh(const FxParams& fx, float tempo_bpm) {
  FxSettings settings = free_settings();
  if (auto rate = sync_rate_hz(sync_division_or_off(fx.chorus.sync.value()), tempo_bpm)) settings.chorus_rate = *rate;
  if (auto rate = sync_rate_hz(sync_division_or_off(fx.flanger.sync.value()), tempo_bpm)) {
    settings.flanger_rate = *rate;
  }
  if (auto time = synced_delay_time(fx.delay, tempo_bpm)) settings.delay_time = *time;
  return settings;
}

// The host's tempo from each listed sample on: steady stretches, a ramp that moves every sample,
// NaNs of two payloads, both zeros, infinities, and values past both clamps.
float tempo_at(uint32_t sample) {
  if (sample >= 1000 && sample < 1500) return 120.0f + 0.013f * static_cast<float>(sample - 1000);
  if (sample >= 3000 && sample < 3100) return sample % 2 == 0 ? kQuietNan : 97.0f;
  const std::map<uint32_t, float> spans = {
      {0, 120.0f},
      {1500, kQuietNan},
      {1600, std::bit_cast<float>(0x7fc00123u)},
      {1700, -kQuietNan},
      {1800, 0.0f},
      {1900, -0.0f},
      {2000, kInfinity},
      {2100, -kInfinity},
      {2200, 0.5f},
      {2300, 5000.0f},
      {2400, 1e-40f},
      {2500, 999.0f},
      {2600, 1.0f},
      {3100, 133.0f},
  };
  return std::prev(spans.upper_bound(sample))->second;
}

void set_division(framework::EnumParameter& sync, SyncDivision division) {
  sync.set_plain(static_cast<float>(division));
}

using SyncChange = std::function<void(FxParams&)>;

TEST(TempoSyncTest, GivesTheBitsOfAFreshComputationOnEverySample) {
  // Each division on and off and changed under every kind of tempo, a modulated division, a
  // change to the current division and a refused one, and the delay time moving with sync on
  // and off.
  const std::multimap<uint32_t, SyncChange> changes = {
      {0, [](FxParams& fx) { set_division(fx.chorus.sync, SyncDivision::Div1_4); }},
      {200, [](FxParams& fx) { set_division(fx.flanger.sync, SyncDivision::Div2_1); }},
      {300, [](FxParams& fx) { set_division(fx.delay.sync, SyncDivision::Div1_8D); }},
      {700, [](FxParams& fx) { fx.delay.time.set_plain(0.9f); }},
      {1200, [](FxParams& fx) { fx.chorus.sync.set_modulation(0.3f); }},
      {1250, [](FxParams& fx) { set_division(fx.delay.sync, SyncDivision::Div4_1); }},
      {1650, [](FxParams& fx) { set_division(fx.flanger.sync, SyncDivision::Div1_32); }},
      {2050, [](FxParams& fx) { fx.chorus.sync.set_modulation(0.0f); }},
      {2350, [](FxParams& fx) { set_division(fx.delay.sync, SyncDivision::Div1_32); }},
      {2700, [](FxParams& fx) { set_division(fx.chorus.sync, SyncDivision::Off); }},
      {2800, [](FxParams& fx) { set_division(fx.delay.sync, SyncDivision::Off); }},
      {2850, [](FxParams& fx) { fx.delay.time.set_plain(0.2f); }},
      {2900, [](FxParams& fx) { set_division(fx.flanger.sync, SyncDivision::Div1_32); }},
      {2950, [](FxParams& fx) { fx.flanger.sync.set_plain(kQuietNan); }},
      {3050, [](FxParams& fx) { set_division(fx.delay.sync, SyncDivision::Div1_16T); }},
  };
  FxParams cached{init_effect_settings(), kPluginFxOrder};
  FxParams fresh{init_effect_settings(), kPluginFxOrder};
  TempoSync sync;
  for (uint32_t sample = 0; sample < 3500; ++sample) {
    for (auto [at, end] = changes.equal_range(sample); at != end; ++at) {
      at->second(cached);
      at->second(fresh);
    }
    const float tempo_bpm = tempo_at(sample);
    const FxSettings expected = synced_afresh(fresh, tempo_bpm);
    FxSettings settings = free_settings();
    sync.apply(cached, tempo_bpm, settings);
    ASSERT_EQ(std::bit_cast<uint32_t>(settings.chorus_rate), std::bit_cast<uint32_t>(expected.chorus_rate))
        << "sample " << sample;
    ASSERT_EQ(std::bit_cast<uint32_t>(settings.flanger_rate), std::bit_cast<uint32_t>(expected.flanger_rate))
        << "sample " << sample;
    ASSERT_EQ(std::bit_cast<uint32_t>(settings.delay_time), std::bit_cast<uint32_t>(expected.delay_time))
        << "sample " << sample;
  }
}

// Two sets built alike have the same change count; the second's divisions are still read.
TEST(TempoSyncTest, ReadsTheDivisionsOfAnotherSet) {
  FxParams first{init_effect_settings(), kPluginFxOrder};
  FxParams second{init_effect_settings(), kPluginFxOrder};
  set_division(second.chorus.sync, SyncDivision::Div1_4);
  first.changes.note();
  ASSERT_EQ(first.changes.count(), second.changes.count());
  TempoSync sync;
  FxSettings settings = free_settings();
  sync.apply(first, 120.0f, settings);
  EXPECT_EQ(settings.chorus_rate, 0.7f);
  sync.apply(second, 120.0f, settings);
  EXPECT_EQ(settings.chorus_rate, 2.0f);
}

}  // namespace
}  // namespace drevolt
