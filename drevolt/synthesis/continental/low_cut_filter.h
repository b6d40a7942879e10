#pragma once
#include "drevolt/state_visitor.h"
// The Continental's low cut: a trapezoidal state-variable high-pass (damping sqrt 2), with its
// coefficients cached against the cutoff and rate they came from. Audio thread.

namespace drevolt {

class LowCutFilter {
 public:
  // Below 20 Hz, or when not finite, the filter is bypassed and its states stay as they are.
  // Otherwise the cutoff is limited to 20..1000 Hz and 0.45 of the rate.
  float process(float x, float cutoff_hz, float sample_rate);
  // States 0 and the coefficient cache dropped, as when built.
  void reset();

  static constexpr float kBypassBelowHz = 20.0f;

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, ic1_, ic2_);
  }

 private:
  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
  bool cached_ = false;
  float cached_cutoff_hz_ = 0.0f;
  float cached_rate_ = 0.0f;
  float a1_ = 0.0f;  // 1 / (g (g + damping) + 1), g = tan(pi fc / rate)
  float a2_ = 0.0f;  // g a1
  float a3_ = 0.0f;  // g a2
};

}  // namespace drevolt
