#pragma once
#include "drevolt/effects/distortion/distortion_coefficients.h"
#include "drevolt/state_visitor.h"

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

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, slow_in_, slow_out_, fast_in_, fast_out_, log_gain_);
  }

 private:
  float slow_in_ = 0.0f;
  float slow_out_ = 0.0f;
  float fast_in_ = 0.0f;
  float fast_out_ = 0.0f;
  float log_gain_ = 0.0f;  // natural logarithm of the make-up gain
  float gain_ = 1.0f;      // exp(log_gain_), kept in step with it
};

}  // namespace drevolt
