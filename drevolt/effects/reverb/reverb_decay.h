#pragma once
#include <cstddef>
#include <span>

#include "drevolt/effects/delay/tank_branch.h"
#include "drevolt/params/fx/fx_enums.h"

namespace drevolt {

// The decay maths behind Reverb::update_decay: pure functions of the smoothed size and damp.
// Only called at a snap, a wake-up or a decay refresh, never per sample.

// Time in seconds for a tail to fall by 60 dB at low frequencies; size 0..1.
float reverb_decay_time_s(ReverbType type, float size);

// Corner of the loop damping, 20000 Hz at damp 0 down to 1000 Hz at damp 1.
float reverb_damping_hz(float damp);

// Pole of the one-pole damping low-pass for that corner.
float reverb_damping_pole(float damp, float sample_rate);

// Loop settings of one comb or hall line of `length` samples: it loses 60 dB in `decay_s`.
TankInputs line_loop_inputs(std::size_t length, float decay_s, float sample_rate, float damping_pole);

// Output gains that keep the room's and the hall's level steady while size and damp change,
// from the mean loop settings over the room's left combs or the hall's lines.
float room_output_gain(std::span<const TankInputs> left_combs, float sample_rate);
float hall_output_gain(std::span<const TankInputs> lines, float sample_rate);

}  // namespace drevolt
