/*
 * Builds a drevolt::Sound snapshot from the current parameter values. Switches and choices are
 * held as floats, so small helpers turn them into bools and enums, while sliders and click are
 * copied as plain values.
 */
#include "src/current_sound.h"

#include "drevolt/sound_text/sound_text_writer.h"

namespace vornikel {

namespace {

// Exactly 0.5 counts as on.
bool is_on(const framework::BoolParameter& parameter) { return parameter.plain() >= 0.5f; }

// Any value but the Compact's index counts as the Continental.
drevolt::OrganModel model_of(const framework::EnumParameter& model) {
  return model.plain() == static_cast<float>(kCompactModelValue) ? drevolt::OrganModel::Compact
                                                                   : drevolt::OrganModel::Continental;
}

// Any value but those of Mf and F counts as P.
drevolt::BassLevel bass_level_of(const framework::EnumParameter& level) {
  // The comparisons are exact and do not round: 1.4 gives P, not Mf.
  if (level.plain() == 1.0f) return drevolt::BassLevel::Mf;
  return level.plain() == 2.0f ? drevolt::BassLevel::F : drevolt::BassLevel::P;
}

}  // namespace

drevolt::Sound current_sound(const VornikelParams& params) {
  drevolt::Sound sound;
  sound.model = model_of(params.model);
  // The loops run over the parameter arrays' sizes, so the arrays in Sound must be at least as
  // long.
  for (size_t i = 0; i < params.sliders.size(); ++i) sound.sliders[i] = params.sliders[i].slider.plain();
  for (size_t i = 0; i < params.tabs.size(); ++i) sound.tabs[i] = is_on(params.tabs[i].tab);
  for (size_t i = 0; i < params.mtbs.size(); ++i) sound.mtbs[i] = is_on(params.mtbs[i].mtb);
  sound.vibrato_fast = is_on(params.vib_fast);
  sound.vibrato_heavy = is_on(params.vib_heavy);
  sound.bass_level = bass_level_of(params.bass_level);
  sound.vibrato_on = is_on(params.vib_on);
  sound.click = params.click.plain();
  sound.fx = params.fx.settings();
  // The parameter is a linear factor but Sound stores decibels, so 1.0 becomes 0 dB.
  sound.gain_db = drevolt::gain_db_from_linear(params.gain.plain());
  return sound;
}

}  // namespace vornikel
