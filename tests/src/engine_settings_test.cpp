#include "src/engine_settings.h"

#include <gtest/gtest.h>

#include "drevolt/synthesis/busbar/organ_engine.h"

namespace vornikel {
namespace {

using drevolt::GeneratorSetterCalls;

TEST(EngineSettings, ContinentalReadsItsOwnVibratoAndTone) {
  LoopParameters params;
  params.set(OrganSwitch::VibFast, true);
  params.set(OrganSwitch::VibHeavy, true);
  const drevolt::GeneratorSettings settings = generator_settings(params);
  EXPECT_EQ(settings.tuning, 440.0f);
  EXPECT_EQ(settings.pulse_width, 0.49f);
  EXPECT_EQ(settings.tone_filter_ratio, 2.7f);
  EXPECT_EQ(settings.vibrato_rate, 4.5f);  // the fast and heavy switches are the Compact's
  EXPECT_EQ(settings.vibrato_depth, 6.8f);
  EXPECT_TRUE(std::holds_alternative<drevolt::ContinentalVoicing>(voicing_settings(params, 0.0f)));
}

TEST(EngineSettings, CompactVibratoRatesAndDepths) {
  struct Case {
    bool fast;
    bool heavy;
    float rate_hz;
    float depth_cents;
  };
  const Case cases[] = {{false, false, 4.9f, 8.8f}, {true, false, 5.9f, 8.8f}, {false, true, 4.9f, 17.6f}, {true, true, 5.9f, 17.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fast) + std::to_string(c.heavy));
    LoopParameters params;
    params.set_model(drevolt::OrganModel::Compact);
    params.set(OrganSwitch::VibFast, c.fast);
    params.set(OrganSwitch::VibHeavy, c.heavy);
    const drevolt::GeneratorSettings settings = generator_settings(params);
    EXPECT_EQ(settings.vibrato_rate, c.rate_hz);
    EXPECT_EQ(settings.vibrato_depth, c.depth_cents);
    EXPECT_EQ(settings.pulse_width, 0.7f);
    EXPECT_EQ(settings.tone_filter_ratio, 0.0f);
  }
}

// Switching to the Compact calls the pulse-width setter for its own width and switches the tone
// filter off; tuning and note offsets stay cached.
TEST(EngineSettings, SwitchingToTheCompactCallsPulseWidthAndToneFilter) {
  LoopParameters params;
  drevolt::OrganEngine engine(48000.0f);
  engine.update_generator_settings(generator_settings(params));
  params.set_model(drevolt::OrganModel::Compact);
  EXPECT_EQ(engine.update_generator_settings(generator_settings(params)), (GeneratorSetterCalls{false, true, true, false}));
  EXPECT_FALSE(engine.generator.filter_on());

  // With equal widths and the Edge off, the switch calls no setter at all.
  params.set_model(drevolt::OrganModel::Continental);
  params.set(OrganFloat::Pulse, 0.7f);
  params.set(OrganFloat::OctTone, 0.0f);
  engine.update_generator_settings(generator_settings(params));
  params.set_model(drevolt::OrganModel::Compact);
  EXPECT_EQ(engine.update_generator_settings(generator_settings(params)), GeneratorSetterCalls{});
}

TEST(EngineSettings, CompactVoicingTakesTabsBoostersBassLevelAndTheModWheel) {
  LoopParameters params;
  params.set_model(drevolt::OrganModel::Compact);
  params.set(mtb_id(4), true);
  params.set(OrganFloat::CRound, 2.0f);
  const auto voicing = std::get<drevolt::CompactVoicing>(voicing_settings(params, 0.25f));
  EXPECT_EQ(voicing.knee, 0.25f);
  EXPECT_EQ(voicing.filter_scale, 2.0f);
  EXPECT_EQ(voicing.voice_tabs, (std::array<bool, 7>{false, true, false, true, false, false, false}));  // Init's
  EXPECT_EQ(voicing.booster_tabs, (std::array<bool, 5>{false, false, false, false, true}));
  EXPECT_EQ(voicing.bass_step, 2);  // Init's F
}

}  // namespace
}  // namespace vornikel
