#pragma once

// The modulation maths the chorus and flanger views mirror: the LFO waveform and the voices' stereo
// positions. Phases are in cycles and taken in double precision: the views' animation time grows for as
// long as the editor stays open, and a single-precision phase would step visibly after a few hours.
// Pure; window thread.

#include <cstdint>

#include "drevolt/params/fx/fx_enums.h"

namespace ambrisk {

// The LFO at phase p: sin(2πp) for a sine; for a triangle, with f = p - floor(p), 4f below 0.25,
// 2 - 4f below 0.75, else 4f - 4. The phase is reduced modulo 1 before the single-precision waveform.
float lfo_value(drevolt::LfoShape shape, double phase_cycles);

// Voice i of n across -spread..+spread, evenly from the first to the last; 0 when n < 2.
float chorus_voice_position(std::uint8_t voice_count, std::uint8_t voice_index, float spread);

}  // namespace ambrisk
