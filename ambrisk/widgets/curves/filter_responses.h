#pragma once

// Magnitudes of the effects' filters at one frequency, as the effect displays plot them. Frequencies and
// rates in Hz; the displays always pass 48000 Hz. Pure; window thread.

#include <cstdint>

#include "drevolt/effects/eq/eq_band.h"

namespace ambrisk {

// The two branches of a fourth-order Linkwitz-Riley crossover, linear magnitudes that sum to 1.
struct CrossoverResponse {
  float low = 0.0f;
  float high = 0.0f;
};

// Second-order Butterworth high-pass (the distortion's low cut); a cutoff below 20 Hz counts as 20 Hz.
float filter_response_2nd(float cutoff_hz, float frequency_hz, float sample_rate);
CrossoverResponse filter_response_4th(float crossover_hz, float frequency_hz, float sample_rate);
// The distortion's tone blend (tone clamped to 0..1; 1 is dry) followed by its presence shelf at 3 kHz;
// a linear gain.
float filter_response_gain(float tone, float presence_db, float frequency_hz, float sample_rate);
// The sum in dB of the EQ's present bands; 0 when every band is off.
float eq_response_db(const drevolt::EqBandSettings& settings, float frequency_hz, float sample_rate);

}  // namespace ambrisk
