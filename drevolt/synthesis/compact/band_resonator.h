#pragma once
// A band-pass resonator of the Compact's sharp voices: a trapezoidal state-variable filter whose
// band output, divided by Q, has unity gain at its centre. Audio thread; reset and construction
// wherever the model is built or cleared.
#include <optional>

#include "drevolt/state_visitor.h"

namespace drevolt {

class BandResonator {
 public:
  // One sample of input x at centre `frequency_hz` (kept below 0.45 * sample_rate) and quality
  // `q`, both already limited by the caller; returns the band output (peak gain Q). Non-finite
  // states restart from 0 first.
  float process(float x, float frequency_hz, float q, float sample_rate);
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
  bool centre_fits(float frequency_hz, float sample_rate) const;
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
