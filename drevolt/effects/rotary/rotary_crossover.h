#pragma once
#include "drevolt/effects/filter/state_variable_filter.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The three bands of the rotary: below 200 Hz, 200..800 Hz for the drum, above 800 Hz for the
// horn. They sum to an all-pass of the input, so a stopped rotary colours nothing.
struct RotaryBands {
  float low = 0.0f;
  float drum = 0.0f;
  float horn = 0.0f;
};

// Three Q 0.5 state-variable stages; the high band passes a 200 Hz all-pass so that its phase
// matches the lower bands'. Audio thread; plain value.
class RotaryCrossover {
 public:
  RotaryBands split(float x, float sample_rate);
  void clear();

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, upper_, lower_, allpass_);
  }

 private:
  SvfOutputs step(SvfCore& stage, float x, float cutoff_hz, float sample_rate);

  SvfCore upper_;
  SvfCore lower_;
  SvfCore allpass_;
};

}  // namespace drevolt
