#pragma once

namespace drevolt {

// The distortion's rate-dependent constants, computed once per rate.
struct DistortionCoefficients {
  float tone_pole = 0.0f;        // 1 kHz one-pole low-pass of the tone control
  float smoothing_50ms = 0.0f;   // slow loudness envelopes
  float smoothing_5ms = 0.0f;    // fast loudness envelopes
  float smoothing_2ms = 0.0f;    // make-up gain falling
  float smoothing_1ms = 0.0f;    // make-up gain rising
  float crossfade_step = 0.0f;   // a shape change completes in 10 ms
  float dc_blocker_pole = 0.0f;  // 10 Hz DC blocker
};

DistortionCoefficients distortion_coefficients(float sample_rate);

}  // namespace drevolt
