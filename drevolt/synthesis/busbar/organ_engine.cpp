/*
 * Turns settings and voicing into one mono sample per call: changed settings go to the shared
 * generator, the generator advances by one sample with the vibrato applied, and the chosen model
 * mixes the resulting tones. Settings pass two comparisons, first as they arrived and then with
 * non-finite values replaced, so that the generator's costly setters run only on a real change.
 * Both models read the same generator, whose phases run on through resets and model changes.
 */
#include "drevolt/synthesis/busbar/organ_engine.h"

#include <cmath>

#include "drevolt/random.h"
#include "drevolt/safe_math.h"

namespace drevolt {

namespace {

constexpr uint64_t kGeneratorTag = four_letter_tag("comb");

float engine_rate(float sample_rate) { return nan_max(sample_rate, OrganEngine::kMinSampleRate); }

float finite_or_zero(float x) { return std::isfinite(x) ? x : 0.0f; }

}  // namespace

// Each initializer limits the rate for itself: sample_rate_ is declared after the three parts, so
// it is not yet set when they are built.
OrganEngine::OrganEngine(float sample_rate)
    : generator(kToneGeneratorConfig, kGeneratorTag, engine_rate(sample_rate)),
      continental(engine_rate(sample_rate)),
      compact(engine_rate(sample_rate)),
      sample_rate_(engine_rate(sample_rate)) {}

void OrganEngine::reset() {
  continental.clear();
  compact.clear();
  vibrato_ = VibratoState{};
}

GeneratorSetterCalls OrganEngine::update_generator_settings(const GeneratorSettings& settings) {
  // The settings nearly always arrive as they did the sample before; then nothing can differ.
  if (last_input_ && *last_input_ == settings) return {};
  // A NaN never equals itself, so input holding one gets past the check above on every update.
  // With a NaN filter ratio or offset, the cleaned copy below still matches the cached one and no
  // setter runs.
  last_input_ = settings;
  GeneratorSettings s = settings;
  s.tone_filter_ratio = finite_or_zero(s.tone_filter_ratio);
  for (float& cents : s.note_offsets) cents = finite_or_zero(cents);
  if (cached_settings_ == s) return {};

  const GeneratorSettings* c = cached_settings_ ? &*cached_settings_ : nullptr;
  GeneratorSetterCalls calls;
  // Without cached settings all four flags are set, so the first update calls every setter. A
  // change in the vibrato fields alone sets none.
  calls.tuning = !c || c->tuning != s.tuning;
  calls.pulse_width = !c || c->pulse_width != s.pulse_width || c->pulse_spread != s.pulse_spread;
  calls.tone_filter = !c || c->tone_filter_ratio != s.tone_filter_ratio;
  calls.note_offsets = !c || c->note_offsets != s.note_offsets;
  if (calls.tuning) generator.set_tuning(s.tuning);
  if (calls.pulse_width) generator.set_pulse_width(s.pulse_width, s.pulse_spread);
  if (calls.tone_filter) generator.set_tone_filter(s.tone_filter_ratio);
  if (calls.note_offsets) generator.set_note_offsets(s.note_offsets);
  // Stored only now, because c points into cached_settings_ and an earlier write would make every
  // comparison above come out equal.
  cached_settings_ = s;
  return calls;
}

void OrganEngine::select_model(uint8_t model) {
  if (active_model_ != kNoModel && active_model_ != model) {
    // No crossfade: the model being left falls silent at once, so no release tail is heard.
    if (active_model_ == kContinental) {
      continental.clear();
    } else {
      compact.clear();
    }
  }
  active_model_ = model;
}

float OrganEngine::render_organ(const GeneratorSettings& generator_settings, const VoicingSettings& voicing,
                                bool settings_unchanged) {
  if (!settings_unchanged || !last_input_) update_generator_settings(generator_settings);
  select_model(std::holds_alternative<CompactVoicing>(voicing) ? kCompact : kContinental);
  const VibratoControls controls{generator_settings.vibrato_rate, generator_settings.vibrato_depth,
                                 generator_settings.vibrato_on};
  // The step must come before either render call, since both read the tones it leaves in the
  // generator.
  generator.step(step_vibrato(vibrato_, controls, sample_rate_, generator.amount()));
  if (const auto* continental_voicing = std::get_if<ContinentalVoicing>(&voicing)) {
    return continental.render(generator.tones(), *continental_voicing);
  }
  return compact.render(generator.tones(), std::get<CompactVoicing>(voicing));
}

}  // namespace drevolt
