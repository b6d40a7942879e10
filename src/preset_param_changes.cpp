/*
 * Turns a sound into an ordered list of parameter changes without applying any of them. The model
 * comes first, then one helper adds the controls of that model, and the shared controls, the
 * effects and the optional preset number follow. Each change is built from a parameter and the
 * value the sound wants for it, so the same list can be applied or compared with the current
 * values.
 */
#include "src/preset_param_changes.h"

#include <cmath>

#include "drevolt/params/fx/fx_sound_changes.h"
#include "drevolt/params/fx/sound_value_changes.h"

namespace vornikel {

namespace {

using drevolt::bool_change;
using drevolt::enum_change;
using drevolt::ParameterChange;
using drevolt::sound_float_change;

constexpr size_t kInitialCapacity = 64;

void append_continental(std::vector<ParameterChange>& changes, const drevolt::Sound& sound, VornikelParams& params) {
  for (size_t i = 0; i < params.sliders.size(); ++i) {
    changes.push_back(sound_float_change(params.sliders[i].slider, sound.sliders[i]));
  }
}

void append_compact(std::vector<ParameterChange>& changes, const drevolt::Sound& sound, VornikelParams& params) {
  for (size_t i = 0; i < params.tabs.size(); ++i) changes.push_back(bool_change(params.tabs[i].tab, sound.tabs[i]));
  for (size_t i = 0; i < params.mtbs.size(); ++i) changes.push_back(bool_change(params.mtbs[i].mtb, sound.mtbs[i]));
  changes.push_back(bool_change(params.vib_fast, sound.vibrato_fast));
  changes.push_back(bool_change(params.vib_heavy, sound.vibrato_heavy));
  changes.push_back(enum_change(params.bass_level, static_cast<int32_t>(sound.bass_level)));
}

}  // namespace

// The factor 0.05 is 1/20, so -6 dB gives 10^-0.3, about 0.501, and 0 dB gives 1. The floor turns
// very low levels into an exact 0.
float linear_gain(float gain_db) { return gain_db > -100.0f ? std::pow(10.0f, gain_db * 0.05f) : 0.0f; }

std::vector<ParameterChange> preset_param_changes(const drevolt::Sound& sound, VornikelParams& params,
                                                  drevolt::FxParams& fx, uint8_t preset) {
  std::vector<ParameterChange> changes;
  changes.reserve(kInitialCapacity);
  changes.push_back(enum_change(params.model, static_cast<int32_t>(sound.model)));
  // Only one branch runs, so the other model's controls are not in the list and keep their current
  // values.
  if (sound.model == drevolt::OrganModel::Compact) {
    append_compact(changes, sound, params);
  } else {
    append_continental(changes, sound, params);
  }
  changes.push_back(bool_change(params.vib_on, sound.vibrato_on));
  changes.push_back(sound_float_change(params.click, sound.click));
  changes.push_back(sound_float_change(params.gain, linear_gain(sound.gain_db)));
  drevolt::append_fx_sound_changes(changes, sound.fx, fx, params.matrix);
  if (preset != kNoPreset) changes.push_back(enum_change(params.preset, preset));
  return changes;
}

}  // namespace vornikel
