/*
 * Checks how OrganEngine applies generator settings, builds for a sample rate, switches between
 * the Continental and the Compact, and resets. The cache is observed through
 * update_generator_settings, whose returned flags tell which setters ran. Tests that need sound
 * press keys straight on a model's manual and then pull samples through render, where the type of
 * the voicing selects the model.
 */
#include "drevolt/synthesis/busbar/organ_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/float_values.h"
#include "tests/support/signal_measure.h"

namespace drevolt {
namespace {

using test_support::kNaN;
// Every key press passes this same timing, so two engines compared sample by sample get identical
// presses.
constexpr ContactTiming kTiming{0.4f, 0.0005f, 0.004f};

// The filter ratio is above 0, so applying these settings turns the tone filter on. Fields not set
// here keep their defaults; the NaN test relies on the note offsets being 0.
GeneratorSettings continental_settings() {
  GeneratorSettings settings;
  settings.tuning = 440.0f;
  settings.pulse_width = 0.49f;
  settings.tone_filter_ratio = 2.7f;
  settings.vibrato_rate = 4.5f;
  settings.vibrato_depth = 6.8f;
  return settings;
}

// Two raised sliders are enough for a pressed key to sound, which the rms checks rely on.
ContinentalVoicing init_voicing() {
  ContinentalVoicing voicing;
  voicing.slider_levels = {0.0f, 8.0f, 0.0f, 0.0f, 0.0f, 8.0f};
  return voicing;
}

// Holds the settings constant and continues from the state the engine was left in, so consecutive
// calls form one signal. A call for a single sample is enough to make a model switch take effect.
std::vector<float> render(OrganEngine& engine, std::size_t samples, const VoicingSettings& voicing,
                          const GeneratorSettings& settings = continental_settings()) {
  std::vector<float> out(samples);
  for (float& sample : out) sample = engine.render_organ(settings, voicing);
  return out;
}

TEST(OrganEngine, FirstUpdateCallsEverySetterAndAnUnchangedOneNone) {
  OrganEngine engine(48000.0f);
  const GeneratorSetterCalls all{true, true, true, true};
  // A new engine counts nothing as applied, so even a tuning of 440, which the generator already
  // has when built, goes to its setter.
  EXPECT_EQ(engine.update_generator_settings(continental_settings()), all);
  EXPECT_EQ(engine.update_generator_settings(continental_settings()), GeneratorSetterCalls{});
  EXPECT_EQ(engine.generator.tuning_hz(), 440.0);
  EXPECT_TRUE(engine.generator.filter_on());
}

// From settings already applied, one change calls exactly the setters it concerns.
TEST(OrganEngine, AChangeCallsOnlyTheSettersItConcerns) {
  struct Case {
    const char* name;
    std::function<void(GeneratorSettings&)> change;
    // Order of the flags: tuning, pulse width, tone filter, note offsets. Width and spread share
    // the second because one setter takes both.
    GeneratorSetterCalls calls;
  };
  // The cached filter ratio is 2.7, so a NaN taken as 0 differs from it and calls the setter.
  const Case cases[] = {
      {"tuning", [](GeneratorSettings& s) { s.tuning = 415.0f; }, {true, false, false, false}},
      {"pulse width", [](GeneratorSettings& s) { s.pulse_width = 0.7f; }, {false, true, false, false}},
      {"pulse spread", [](GeneratorSettings& s) { s.pulse_spread = 0.1f; }, {false, true, false, false}},
      {"tone filter", [](GeneratorSettings& s) { s.tone_filter_ratio = 0.0f; }, {false, false, true, false}},
      {"note offset", [](GeneratorSettings& s) { s.note_offsets[5] = 3.0f; }, {false, false, false, true}},
      {"vibrato only",
       [](GeneratorSettings& s) {
         // No generator setter takes a vibrato value, so three changes at once still expect no
         // call.
         s.vibrato_rate = 6.0f;
         s.vibrato_depth = 20.0f;
         s.vibrato_on = true;
       },
       {}},
      {"NaN tuning", [](GeneratorSettings& s) { s.tuning = kNaN; }, {true, false, false, false}},
      {"NaN filter ratio counts as 0",
       [](GeneratorSettings& s) { s.tone_filter_ratio = kNaN; },
       {false, false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh engine for each case keeps the previous case's change out of the cache.
    OrganEngine engine(48000.0f);
    engine.update_generator_settings(continental_settings());
    GeneratorSettings changed = continental_settings();
    c.change(changed);
    EXPECT_EQ(engine.update_generator_settings(changed), c.calls);
  }
}

// A NaN never equals the cache, so it counts as changed at every update; a NaN filter ratio or
// note offset is 0 before the comparison, so it matches a cached 0.
TEST(OrganEngine, NaNAlwaysCountsAsChangedUnlessItBecomesZero) {
  OrganEngine engine(48000.0f);
  GeneratorSettings settings = continental_settings();
  settings.tuning = kNaN;
  settings.tone_filter_ratio = 0.0f;
  engine.update_generator_settings(settings);
  EXPECT_EQ(engine.update_generator_settings(settings), (GeneratorSetterCalls{true, false, false, false}));
  EXPECT_EQ(engine.generator.tuning_hz(), 440.0);  // the setter ignores it
  // The cache now holds 0 for the ratio, from the first update, and 0 for the untouched offset, so
  // of three NaN fields just the tuning is flagged.
  settings.tone_filter_ratio = kNaN;
  settings.note_offsets[0] = kNaN;
  EXPECT_EQ(engine.update_generator_settings(settings), (GeneratorSetterCalls{true, false, false, false}));
}

// NaN is listed because it compares false with everything: a plain "less than 8000" test would let
// it through.
TEST(OrganEngine, RatesBelow8000AndNaNBuildAsAt8000) {
  for (const float rate : {4000.0f, 0.0f, -1.0f, kNaN}) {
    SCOPED_TRACE(rate);
    OrganEngine engine(rate);
    EXPECT_EQ(engine.sample_rate(), 8000.0f);
    EXPECT_EQ(engine.generator.sample_rate(), 8000.0);
  }
  // The getters alone would not show a rate that reached the contacts or filters unraised, so both
  // engines must also render equal samples.
  OrganEngine low(4000.0f);
  OrganEngine reference(8000.0f);
  low.continental.manual.press_key(33, 0.8f, kTiming);
  reference.continental.manual.press_key(33, 0.8f, kTiming);
  EXPECT_EQ(render(low, 4000, init_voicing()), render(reference, 4000, init_voicing()));
}

// No model is active until the first render selects one.
TEST(OrganEngine, BuildValues) {
  const OrganEngine engine(44100.0f);
  EXPECT_EQ(engine.sample_rate(), 44100.0f);
  EXPECT_EQ(engine.active_model(), OrganEngine::kNoModel);
  EXPECT_EQ(engine.vibrato().phase, 0.0);
  EXPECT_EQ(engine.vibrato().amount, 0.0f);
}

// The model being left falls silent at once: its manual is cleared with its held keys.
TEST(OrganEngine, SwitchingModelClearsTheModelBeingLeft) {
  OrganEngine engine(48000.0f);
  engine.continental.manual.press_key(24, 1.0f, kTiming);
  // Going from no model to the Continental clears nothing: the key pressed beforehand still sounds
  // in the render below.
  render(engine, 1, init_voicing());
  EXPECT_EQ(engine.active_model(), OrganEngine::kContinental);
  const std::vector<float> sounding = render(engine, 4800, init_voicing());
  EXPECT_GT(test_support::rms(sounding), 0.01);

  // Pressed while the Continental is still active, to show that a switch spares keys already held
  // on the model it goes to.
  engine.compact.manual.press_key(5, 1.0f, kTiming);
  render(engine, 1, CompactVoicing{});
  EXPECT_EQ(engine.active_model(), OrganEngine::kCompact);
  EXPECT_EQ(engine.continental.manual.held_count(), 0u);
  EXPECT_TRUE(engine.continental.manual.active().empty());
  EXPECT_EQ(engine.compact.manual.held_count(), 1u);  // the model switched to keeps its state

  // Back on the Continental nothing sounds until a key is pressed again.
  EXPECT_TRUE(test_support::is_exact_silence(render(engine, 4800, init_voicing())));
  // The render above switched back, so now the Compact is the model left and loses its held key.
  EXPECT_EQ(engine.compact.manual.held_count(), 0u);
}

// The model selection survives a reset; the held keys and the vibrato state do not.
TEST(OrganEngine, ResetSilencesFromTheNextSampleAndStopsTheVibrato) {
  OrganEngine engine(48000.0f);
  GeneratorSettings settings = continental_settings();
  // With the vibrato on, its amount has risen above 0 before the reset; otherwise the zero checks
  // afterwards would prove nothing.
  settings.vibrato_on = true;
  for (std::size_t key = 10; key < 20; ++key) engine.continental.manual.press_key(key, 0.9f, kTiming);
  EXPECT_GT(test_support::rms(render(engine, 4800, init_voicing(), settings)), 0.01);
  EXPECT_GT(engine.vibrato().amount, 0.0f);
  engine.reset();
  EXPECT_EQ(engine.vibrato().amount, 0.0f);
  EXPECT_EQ(engine.vibrato().phase, 0.0);
  EXPECT_EQ(engine.active_model(), OrganEngine::kContinental);
  EXPECT_TRUE(test_support::is_exact_silence(render(engine, 4800, init_voicing())));
}

}  // namespace
}  // namespace drevolt
