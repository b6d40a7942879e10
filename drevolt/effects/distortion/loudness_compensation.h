#pragma once
#include "drevolt/effects/distortion/distortion_coefficients.h"

namespace drevolt {

// Automatic make-up gain: follows the level of the shaper's input and of the shaped output with
// slow and fast mean-square envelopes and glides a logarithmic gain toward their ratio, so more
// drive changes the colour rather than the loudness. Audio thread; plain value.
class LoudnessCompensation {
 public:
  // Takes one sample of the (delay-matched) shaper input and the shaped output; returns the
  // make-up gain factor for this sample.
  float process(float shaper_input, float shaped_output, const DistortionCoefficients& c);

  float log_gain() const { return log_gain_; }

 private:
  float slow_in_ = 0.0f;
  float slow_out_ = 0.0f;
  float fast_in_ = 0.0f;
  float fast_out_ = 0.0f;
  float log_gain_ = 0.0f;  // natural logarithm of the make-up gain
  float gain_ = 1.0f;      // exp(log_gain_), kept in step with it
};

}  // namespace drevolt
