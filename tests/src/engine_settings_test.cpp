/*
 * Checks how the plug-in's parameters become the engine's generator and voicing settings. The
 * model parameter chooses the branch: at its default the settings are the Continental's, at 1 the
 * Compact's, and each model ignores the switches that belong to the other. One test feeds the
 * settings through a real engine, whose return value tells which setters had to run, so it depends
 * on the order of the updates.
 */
#include "src/engine_settings.h"

#include <gtest/gtest.h>

#include "drevolt/synthesis/busbar/organ_engine.h"

namespace vornikel {
namespace {

using drevolt::GeneratorSetterCalls;

TEST(EngineSettings, ContinentalReadsItsOwnVibratoAndTone) {
  VornikelParams params;
  params.vib_fast.set_plain(1.0f);
  params.vib_heavy.set_plain(1.0f);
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
  // The two switches act independently: fast moves only the rate, 4.9 to 5.9 Hz, and heavy only
  // doubles the depth, 8.8 to 17.6 cents.
  const Case cases[] = {
      {false, false, 4.9f, 8.8f}, {true, false, 5.9f, 8.8f}, {false, true, 4.9f, 17.6f}, {true, true, 5.9f, 17.6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fast) + std::to_string(c.heavy));
    VornikelParams params;
    params.model.set_plain(1.0f);
    params.vib_fast.set_plain(c.fast ? 1.0f : 0.0f);
    params.vib_heavy.set_plain(c.heavy ? 1.0f : 0.0f);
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
  VornikelParams params;
  drevolt::OrganEngine engine(48000.0f);
  // Fills the engine's cache with the Continental's settings, so that the next update reports only
  // what the model switch changed.
  engine.update_generator_settings(generator_settings(params));
  params.model.set_plain(1.0f);
  EXPECT_EQ(engine.update_generator_settings(generator_settings(params)),
            (GeneratorSetterCalls{false, true, true, false}));
  EXPECT_FALSE(engine.generator.filter_on());

  // With equal widths and the Edge off, the switch calls no setter at all.
  params.model.set_plain(0.0f);
  // 0.7 is the Compact's fixed width, and with the Edge at 0 the tone filter is already off, so
  // both models now ask for the same settings.
  params.pulse.set_plain(0.7f);
  params.oct_tone.set_plain(0.0f);
  engine.update_generator_settings(generator_settings(params));
  params.model.set_plain(1.0f);
  EXPECT_EQ(engine.update_generator_settings(generator_settings(params)), GeneratorSetterCalls{});
}

TEST(EngineSettings, CompactVoicingTakesTabsBoostersBassLevelAndTheModWheel) {
  VornikelParams params;
  params.model.set_plain(1.0f);
  params.mtbs[4].mtb.set_plain(1.0f);
  params.c_round.set_plain(2.0f);
  // std::get throws if the variant holds the Continental's voicing, so this line also checks which
  // alternative was chosen.
  const auto voicing = std::get<drevolt::CompactVoicing>(voicing_settings(params, 0.25f));
  EXPECT_EQ(voicing.knee, 0.25f);
  EXPECT_EQ(voicing.filter_scale, 2.0f);
  EXPECT_EQ(voicing.voice_tabs, (std::array<bool, 7>{false, true, false, true, false, false, false}));  // Init's
  EXPECT_EQ(voicing.booster_tabs, (std::array<bool, 5>{false, false, false, false, true}));
  EXPECT_EQ(voicing.bass_step, 2);  // Init's F
}

}  // namespace
}  // namespace vornikel
