#pragma once
#include <cmath>
#include <cstddef>
#include <span>

#include "drevolt/effects/stereo_frame.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/safe_math.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The three responses of one state-variable step.
struct SvfOutputs {
  float lowpass = 0.0f;
  float bandpass = 0.0f;
  float highpass = 0.0f;
};

// The gains a1..a3 of a topology-preserving state-variable step, cached with the inputs they
// came from. Audio thread; plain value.
class SvfGains {
 public:
  // The gains for damping k (2 / Q). The cutoff is held within 20 Hz .. 0.45 * rate, the rate at
  // 1 Hz or more; tan() runs only when either differs from the cached pair, and the gains only
  // when the cutoff, the rate or k arrive changed.
  void update(float cutoff_hz, float damping_k, float sample_rate) {
    // Equal inputs hold to the same cutoff and rate (0 and -0 included), so the gains stand.
    if (!gains_cached_ || cutoff_hz != gains_cutoff_hz_ || sample_rate != gains_rate_ || damping_k != gains_k_) {
      recompute(cutoff_hz, damping_k, sample_rate);
    }
  }

  float a1() const { return a1_; }
  float a2() const { return a2_; }
  float a3() const { return a3_; }

 private:
  void recompute(float cutoff_hz, float damping_k, float sample_rate);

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

// The two integrators of a topology-preserving state-variable filter. Audio thread; plain value.
class SvfIntegrators {
 public:
  // One step at damping k with gains a1..a3; a non-finite state restarts them from 0. In line:
  // the distortion and the rotary run several stages a sample, and a call each cost more than
  // the step's own arithmetic.
  SvfOutputs step(float x, const SvfGains& gains, float damping_k) {
    if (!std::isfinite(s1_) || !std::isfinite(s2_)) s1_ = s2_ = 0.0f;
    const float t = x - s2_;
    const float bp = gains.a1() * s1_ + gains.a2() * t;
    const float lp = s2_ + gains.a2() * s1_ + gains.a3() * t;
    const float hp = x - damping_k * bp - lp;
    s1_ = flush_subnormal(2.0f * bp - s1_);
    s2_ = flush_subnormal(2.0f * lp - s2_);
    return {lp, bp, hp};
  }

  // Zeroes the integrators; coefficients stay.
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
};

// The integrators with their coefficient cache, for the distortion's Butterworth stages, whose
// cutoffs follow its settings (FixedSvf serves stages whose cutoff never moves).
class SvfCore : public SvfIntegrators {
 public:
  // One step at damping k (2 / Q), with the gains of SvfGains::update.
  SvfOutputs step(float x, float cutoff_hz, float damping_k, float sample_rate) {
    gains_.update(cutoff_hz, damping_k, sample_rate);
    return SvfIntegrators::step(x, gains_, damping_k);
  }

 private:
  SvfGains gains_;
};

// The filter effect's resonant filter for both channels: a state-variable step whose resonance
// 0..0.99 gives a Q of 0.5..50, with a low-pass, high-pass, band-pass or notch response. The
// channels step side by side in vector lanes, each lane doing the float operations of SvfCore's
// step in its order, so each renders the bits a filter of its own would. A channel whose
// integrators turn non-finite restarts from 0, so a NaN never persists. Audio thread; plain value.
class StateVariableFilter {
 public:
  void set_response(FxFilterMode response) { response_ = response; }
  FxFilterMode response() const { return response_; }

  StereoFrame process(StereoFrame x, float cutoff_hz, float resonance, float sample_rate);
  void reset() { s1_ = s2_ = Lanes{}; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const float>(reinterpret_cast<const float*>(&s1_), kChannels));
    visit(std::span<const float>(reinterpret_cast<const float*>(&s2_), kChannels));
  }

 private:
  // Left in lane 0 and right in lane 1; the other two lanes stay 0.
  typedef float Lanes __attribute__((vector_size(16)));
  static constexpr std::size_t kChannels = 2;

  Lanes s1_{};
  Lanes s2_{};
  SvfGains gains_;
  FxFilterMode response_ = FxFilterMode::Lowpass;
};

}  // namespace drevolt
