#pragma once
// The continuous modulation targets of the effect set: target index i is ModTarget i + 3.
#include <cstddef>
#include <cstdint>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_enums.h"

namespace drevolt {

inline constexpr size_t kFxTargetCount = 23;
// The first continuous ModTarget; Rotary Speed and Rotary Brake before it switch.
inline constexpr size_t kFirstFxTarget = 3;
// The effect knob index of a control no modulation target drives.
inline constexpr uint8_t kNoModKnob = 255;

// The effect knob index of `target` (its ModTarget value minus 3, 0..22), or kNoModKnob for a
// target that is not one of the effects' continuous ones.
uint8_t fx_knob_index(ModTarget target);

// The float parameter whose range target `index` (0..22) moves in. Any thread.
const framework::FloatParameter& fx_target_parameter(const FxParams& fx, size_t index);

// `value` of target `index` (0..22) moved by `offset` in the parameter's normalized range, the
// sum clamped to 0..1, and mapped back to a plain value, snapped to the parameter's step when it
// has one. Pure: the audio thread per modulated sample and the editor's modulated-value views.
float modulated_fx_value(const FxParams& fx, size_t index, float value, float offset);

}  // namespace drevolt
