#pragma once
#include "drevolt/effects/eq/biquad_design.h"
#include "drevolt/effects/filter/fixed_svf.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The horn's own tone: a +5 dB presence peak at 2 kHz, then a Butterworth low-pass at 5.5 kHz.
// The peak is designed once for the rate (main thread); process and clear run on the audio
// thread. Plain value.
class HornVoicing {
 public:
  explicit HornVoicing(float sample_rate);

  float process(float x);
  void clear();

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, s1_, s2_);
    visit_parts(visit, lowpass_);
  }

 private:
  HornVoicing(float sample_rate, const BiquadCoefficients& presence);
  float peak(float x);

  float b0_, b1_, b2_, a1_, a2_;
  float s1_ = 0.0f;
  float s2_ = 0.0f;
  FixedSvf lowpass_;
};

}  // namespace drevolt
