/*
 * Checks that the settings record read back from an effect set matches its parameters. An
 * untouched set must return the record it was built from, and a changed one must return the
 * current plain values, converted to each field's type.
 */
#include <gtest/gtest.h>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/presets/factory_preset.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace drevolt {
namespace {

using testing::kPluginFxOrder;

TEST(FxParamsSettings, DefaultsGiveBackTheRecordTheSetWasBuiltFrom) {
  for (const uint8_t preset : {0, 16, 30}) {
    // A uint8_t would be printed as a character, so it is widened to show the preset's number.
    SCOPED_TRACE(int{preset});
    const FxSettings built_from = FactoryPreset::sound(preset).fx;
    const FxParams fx(built_from, kPluginFxOrder);
    EXPECT_EQ(fx.settings(), built_from);
  }
}

// One field of each type is changed, since bools, enums, integers and floats each need their own
// conversion from the parameter's float.
TEST(FxParamsSettings, EachKindReadsItsCurrentValue) {
  FxParams fx(FactoryPreset::sound(0).fx, kPluginFxOrder);
  fx.chorus.voices.set_plain(3.0f);
  fx.delay.type.set_plain(static_cast<float>(DelayMode::Tape));
  fx.reverb.type.set_plain(2.0f);
  fx.rotary.brake.set_plain(1.0f);
  fx.eq.mgain.set_plain(-7.5f);
  fx.filter.cutoff.set_plain(1e9f);  // clamped by the parameter, read as its top
  const FxSettings settings = fx.settings();
  EXPECT_EQ(settings.chorus_voices, 3);
  EXPECT_EQ(static_cast<int>(settings.delay_type), 2);
  EXPECT_EQ(settings.reverb_type, ReverbType::Plate);
  EXPECT_TRUE(settings.rotary_brake);
  EXPECT_FLOAT_EQ(settings.eq_mid_gain, -7.5f);
  EXPECT_EQ(settings.fxfilter_cutoff, fx.filter.cutoff.max_plain());
}

TEST(FxParamsSettings, HostModulationIsNotPartOfTheSettings) {
  FxParams fx(FactoryPreset::sound(0).fx, kPluginFxOrder);
  // Modulation is an offset kept apart from the plain value, so the record still holds the
  // unmodulated drive.
  fx.dist.drive.set_modulation(0.5f);
  EXPECT_EQ(fx.settings().dist_drive, FactoryPreset::sound(0).fx.dist_drive);
}

}  // namespace
}  // namespace drevolt
