#pragma once
#include <cmath>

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

  // Inline: the rotary voices its horn every sample, and the calls cost more than the filters.
  float process(float x) {
    const float y = lowpass_.step(peak(x)).lowpass;
    lowpass_.flush_tiny_states(kTinyState);
    return y;
  }
  void clear();

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, s1_, s2_);
    visit_parts(visit, lowpass_);
  }

 private:
  static constexpr float kTinyState = 1e-24f;

  HornVoicing(float sample_rate, const BiquadCoefficients& presence);
  float peak(float x) {
    const float y = b0_ * x + s1_;
    s1_ = b1_ * x - a1_ * y + s2_;
    s2_ = b2_ * x - a2_ * y;
    if (std::fabs(s1_) < kTinyState && std::fabs(s2_) < kTinyState) s1_ = s2_ = 0.0f;
    return y;
  }

  float b0_, b1_, b2_, a1_, a2_;
  float s1_ = 0.0f;
  float s2_ = 0.0f;
  FixedSvf lowpass_;
};

}  // namespace drevolt
