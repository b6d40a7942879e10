#pragma once

// The flanger's comb filter as its display draws it: the wet path through a delay with feedback and a
// damping low-pass in the loop, mixed with the dry signal, at a fixed 48000 Hz. Pure; window thread.

namespace ambrisk {

struct FlangerComb {
  float feedback = 0.0f;
  float mix = 0.5f;             // 0 dry .. 1 wet
  float damping_hz = 20000.0f;  // 20000 or more: no damping
};

// The level in dB at a frequency for a delay in samples, floored at -60 dB.
float flanger_comb_response_db(const FlangerComb& comb, float frequency_hz, float delay_samples);

}  // namespace ambrisk
