#pragma once
#include <numbers>

#include "drevolt/effects/filter/state_variable_filter.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// A fixed second-order Butterworth state-variable stage: the distortion's low cut and the two
// halves of its crossover. States that have decayed below kTinyState are zeroed so a silent
// input settles to exact silence. Audio thread; plain value.
class ButterworthStage {
 public:
  SvfOutputs process(float x, float cutoff_hz, float sample_rate) {
    const SvfOutputs out = core_.step(x, cutoff_hz, std::numbers::sqrt2_v<float>, sample_rate);
    core_.flush_tiny_states(kTinyState);
    return out;
  }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, core_);
  }

 private:
  static constexpr float kTinyState = 1e-24f;
  SvfCore core_;
};

}  // namespace drevolt
