#pragma once
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The three responses of one state-variable step.
struct SvfOutputs {
  float lowpass = 0.0f;
  float bandpass = 0.0f;
  float highpass = 0.0f;
};

// The two integrators of a topology-preserving state-variable filter with their coefficient
// cache. Shared by the filter effect and the distortion's fixed Butterworth stages, which differ
// only in damping and in how they treat tiny states. Audio thread; plain value.
class SvfCore {
 public:
  // One step at damping k (2 / Q). The cutoff is held within 20 Hz .. 0.45 * rate, the rate at
  // 1 Hz or more; tan() runs only when either differs from the cached pair, and the gains only
  // when the cutoff, the rate or k arrive changed.
  SvfOutputs step(float x, float cutoff_hz, float damping_k, float sample_rate);

  // Zeroes the integrators; the cached coefficient stays.
  void clear_states() { s1_ = s2_ = 0.0f; }
  // Both integrators to 0 when both are below `threshold` in magnitude.
  void flush_tiny_states(float threshold);

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, s1_, s2_);
  }

 private:
  // The gains a1..a3 of the step for these inputs, with tan() cached on the held cutoff and rate.
  void update_gains(float cutoff_hz, float damping_k, float sample_rate);

  float s1_ = 0.0f;
  float s2_ = 0.0f;
  bool cached_ = false;
  float cached_cutoff_hz_ = 0.0f;
  float cached_rate_ = 0.0f;
  float g_ = 0.0f;
  // The inputs a1..a3 were computed from, as they arrived; a NaN never matches, so it recomputes.
  bool gains_cached_ = false;
  float gains_cutoff_hz_ = 0.0f;
  float gains_rate_ = 0.0f;
  float gains_k_ = 0.0f;
  float a1_ = 0.0f;
  float a2_ = 0.0f;
  float a3_ = 0.0f;
};

// The filter effect's resonant filter for one channel: a state-variable step whose resonance
// 0..0.99 gives a Q of 0.5..50, with a low-pass, high-pass, band-pass or notch response.
// Non-finite integrators restart from 0, so a NaN never persists. Audio thread; plain value.
class StateVariableFilter {
 public:
  void set_response(FxFilterMode response) { response_ = response; }
  FxFilterMode response() const { return response_; }

  float process(float x, float cutoff_hz, float resonance, float sample_rate);
  void reset() { core_.clear_states(); }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, core_);
  }

 private:
  SvfCore core_;
  FxFilterMode response_ = FxFilterMode::Lowpass;
};

}  // namespace drevolt
