#pragma once
#include <cmath>

#include "drevolt/effects/filter/state_variable_filter.h"
#include "drevolt/safe_math.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// A state-variable step whose cutoff, damping and rate are fixed when it is built, for filters
// that never move them: the step skips SvfCore's per-sample cache checks and gives the bits of
// SvfCore::step at the same inputs. Built on the main thread; step and clear run on the audio
// thread. Plain value.
class FixedSvf {
 public:
  FixedSvf() = default;
  // The cutoff is held within 20 Hz .. 0.45 * rate and the rate at 1 Hz or more, as in SvfCore.
  FixedSvf(float cutoff_hz, float damping_k, float sample_rate);

  SvfOutputs step(float x) {
    if (!std::isfinite(s1_) || !std::isfinite(s2_)) s1_ = s2_ = 0.0f;
    const float t = x - s2_;
    const float bp = a1_ * s1_ + a2_ * t;
    const float lp = s2_ + a2_ * s1_ + a3_ * t;
    const float hp = x - damping_k_ * bp - lp;
    s1_ = flush_subnormal(2.0f * bp - s1_);
    s2_ = flush_subnormal(2.0f * lp - s2_);
    return {lp, bp, hp};
  }

  void clear_states() { s1_ = s2_ = 0.0f; }
  // Both integrators to 0 when both are below `threshold` in magnitude.
  void flush_tiny_states(float threshold) {
    if (std::fabs(s1_) < threshold && std::fabs(s2_) < threshold) s1_ = s2_ = 0.0f;
  }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, s1_, s2_);
  }

 private:
  float s1_ = 0.0f;
  float s2_ = 0.0f;
  float damping_k_ = 0.0f;
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
};

}  // namespace drevolt
