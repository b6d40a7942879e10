#pragma once
// A band-pass resonator of the Compact's sharp voices: a trapezoidal state-variable filter whose
// band output, divided by Q, has unity gain at its centre. Audio thread; reset and construction
// wherever the model is built or cleared.
#include <cmath>
#include <optional>

#include "drevolt/cached_result.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

class BandResonator {
 public:
  // One sample of input x at centre `frequency_hz` (kept below 0.45 * sample_rate) and quality
  // `q`, both already limited by the caller; returns the band output (peak gain Q). Non-finite
  // states restart from 0 first. Inline: the model runs its three resonators every sample, and
  // the calls cost more than the filter.
  float process(float x, float frequency_hz, float q, float sample_rate) {
    // Only a changed centre, rate or Q reaches the update.
    if (!centre_fits(frequency_hz, sample_rate) || !same_bits(q, cached_q_)) {
      update_coefficients(frequency_hz, q, sample_rate);
    }
    if (!std::isfinite(ic1_) || !std::isfinite(ic2_)) {
      ic1_ = 0.0f;
      ic2_ = 0.0f;
    }
    const float t = x - ic2_;
    const float band = a1_ * ic1_ + a2_ * t;
    const float low = ic2_ + a2_ * ic1_ + a3_ * t;
    ic1_ = 2.0f * band - ic1_;
    ic2_ = 2.0f * low - ic2_;
    if (std::fabs(ic1_) < 1e-24f && std::fabs(ic2_) < 1e-24f) {
      ic1_ = 0.0f;
      ic2_ = 0.0f;
    }
    return band;
  }
  // States to 0 and the coefficient cache emptied.
  void reset();

  // The centre the coefficient was last computed for, if any.
  std::optional<float> cached_frequency_hz() const;

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, ic1_, ic2_);
  }

 private:
  // The cached tangent was computed for this centre and rate.
  bool centre_fits(float frequency_hz, float sample_rate) const {
    return cached_ && frequency_hz == cached_frequency_hz_ && sample_rate == cached_sample_rate_;
  }
  void update_coefficients(float frequency_hz, float q, float sample_rate);

  float ic1_ = 0.0f;
  float ic2_ = 0.0f;
  bool cached_ = false;
  float cached_frequency_hz_ = 0.0f;
  float cached_sample_rate_ = 0.0f;
  float g_ = 0.0f;         // tan(pi fc / rate)
  float cached_q_ = 0.0f;  // the Q that a1..a3 were computed for, with g
  float a1_ = 0.0f;        // 1 / (g (g + k) + 1), k = 1/Q
  float a2_ = 0.0f;        // g a1
  float a3_ = 0.0f;        // g a2
};

}  // namespace drevolt
