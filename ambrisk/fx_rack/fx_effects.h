#pragma once

// What the rack shows of one effect of the chain: its name, and the two parameters of its group that
// a row edits. Effects are named by FxKind value (0 Filter .. 7 Rotary). Window thread.

#include <cstdint>
#include <string_view>

#include "drevolt/params/fx/fx_params.h"

namespace ambrisk {

// 8-bit effect indices use this for "none".
inline constexpr std::uint8_t kNoEffect = 255;

// "Filter", "Distortion", "Chorus", "Flanger", "Delay", "Reverb", "EQ", "Rotary"; empty for a value
// past 7.
std::string_view effect_name(std::uint8_t effect);

struct EffectSwitch {
  framework::BoolParameter& on;
  framework::FloatParameter& mix;
};

// The on and Mix parameters of the effect's group; `effect` must be 0..7.
EffectSwitch effect_switch(drevolt::FxParams& fx, std::uint8_t effect);

}  // namespace ambrisk
