/*
 * Checks how current_sound gathers the plugin's parameters and the effects into one
 * drevolt::Sound. The fixture gives each test fresh defaults, with the effects taken from factory
 * sound 0; tests then move single parameters and read the resulting fields.
 */
#include "src/current_sound.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "drevolt/presets/factory_preset.h"
#include "drevolt/sound_text/sound_text_writer.h"
#include "tests/drevolt/params/fx/fx_params_fixture.h"

namespace vornikel {
namespace {

using drevolt::FactoryPreset;

class CurrentSound : public ::testing::Test {
 protected:
  VornikelParams params;
  drevolt::FxParams fx{FactoryPreset::sound(0).fx, drevolt::testing::kPluginFxOrder};
};

TEST_F(CurrentSound, DefaultsAreTheInitSound) {
  EXPECT_EQ(current_sound(params, fx), FactoryPreset::sound(0));
}

TEST_F(CurrentSound, DefaultsWriteTheInitText) {
  std::istringstream text(drevolt::sound_to_text(current_sound(params, fx)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 84u);
  EXPECT_EQ(lines[0], "vornikel-preset v1");
  EXPECT_EQ(lines[1], "model = Continental");
  EXPECT_EQ(lines[3], "slider2 = 8");
  EXPECT_EQ(lines.back(), "gain_db = 0");
}

TEST_F(CurrentSound, GainInDecibels) {
  params.gain.set_plain(0.0f);  // the range's floor
  // The parameter stops at its minimum, so silence becomes that floor in decibels, not minus
  // infinity.
  EXPECT_EQ(current_sound(params, fx).gain_db, drevolt::gain_db_from_linear(params.gain.min_plain()));
  params.gain.set_plain(1.0f);
  EXPECT_EQ(current_sound(params, fx).gain_db, 0.0f);
  params.gain.set_plain(0.5f);
  // 20 * log10(0.5) is about -6.0206.
  EXPECT_NEAR(current_sound(params, fx).gain_db, -6.0206f, 0.0001f);
}

TEST_F(CurrentSound, KeepsBothModelsControls) {
  // Switching the model must not drop the other controls: sliders, tabs and bass level are all
  // read back while Compact is selected.
  params.model.set_plain(1.0f);
  params.sliders[5].slider.set_plain(2.0f);
  params.tabs[6].tab.set_plain(1.0f);
  params.bass_level.set_plain(1.0f);
  const drevolt::Sound sound = current_sound(params, fx);
  EXPECT_EQ(sound.model, drevolt::OrganModel::Compact);
  EXPECT_EQ(sound.sliders[5], 2.0f);
  EXPECT_TRUE(sound.tabs[6]);
  EXPECT_EQ(sound.bass_level, drevolt::BassLevel::Mf);
}

}  // namespace
}  // namespace vornikel
