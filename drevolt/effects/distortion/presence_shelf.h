#pragma once
#include "drevolt/effects/filter/biquad_coefficients.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The distortion's presence control: a high shelf at 3 kHz. The caller quantises the gain, so a
// gliding value redesigns the shelf only at each quantisation step. Audio thread; plain value.
class PresenceShelf {
 public:
  // A gain of exactly 0 dB bypasses the shelf and clears its states.
  float process(float x, float gain_db, float sample_rate);

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, s1_, s2_);
  }

 private:
  bool cached_ = false;
  float cached_gain_db_ = 0.0f;
  float cached_rate_ = 0.0f;
  FloatBiquadCoefficients c_;
  float s1_ = 0.0f;
  float s2_ = 0.0f;
};

}  // namespace drevolt
