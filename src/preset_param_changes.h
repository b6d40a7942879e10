#pragma once
// A sound record turned into the parameter changes that apply it. The editor calls it when the
// user picks a factory preset or pastes a sound, and on every tick to see whether the current
// values still match the selected preset.
#include <cstdint>
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/fx/parameter_change.h"
#include "drevolt/sound/sound.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

// The preset number that names no factory preset: the list then ends without a "preset" change.
inline constexpr uint8_t kNoPreset = 255;

// In order: the model; the controls of the sound's model only (Continental: the six sliders;
// Compact: the seven tabs, five boosters, vibrato fast and heavy and the bass level); the vibrato
// switch, click and gain; the effect part (drevolt::append_fx_sound_changes, whose switch rule
// reads the routes of `params`); and, unless `preset` is kNoPreset, the preset. 88 changes for a
// Continental sound and 97 for a Compact one, plus one with a preset. Every normalized value is
// finite and within 0 to 1. Reads the parameters and writes nothing; editor thread.
std::vector<drevolt::ParameterChange> preset_param_changes(const drevolt::Sound& sound, VornikelParams& params,
                                                           drevolt::FxParams& fx, uint8_t preset);

// The linear gain a sound's decibels give: 10^(gain_db / 20) above -100 dB, else 0 (NaN too).
float linear_gain(float gain_db);

}  // namespace vornikel
