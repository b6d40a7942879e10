#pragma once

#include "drevolt/effects/filter/state_variable_filter.h"

namespace drevolt {

// A state-variable step whose cutoff, damping and rate are fixed when it is built, for filters
// that never move them: the step skips SvfCore's per-sample cache checks and gives the bits of
// SvfCore::step at the same inputs. Built on the main thread; step and clear run on the audio
// thread. Plain value.
class FixedSvf : public SvfIntegrators {
 public:
  FixedSvf() = default;
  // The cutoff is held within 20 Hz .. 0.45 * rate and the rate at 1 Hz or more, as in SvfCore.
  FixedSvf(float cutoff_hz, float damping_k, float sample_rate) : damping_k_(damping_k) {
    gains_.update(cutoff_hz, damping_k, sample_rate);
  }

  SvfOutputs step(float x) { return SvfIntegrators::step(x, gains_, damping_k_); }

 private:
  float damping_k_ = 0.0f;
  SvfGains gains_;
};

}  // namespace drevolt
