#pragma once
#include "drevolt/effects/filter/fixed_svf.h"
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
// matches the lower bands'. Built for one rate (main thread); split and clear run on the audio
// thread. Plain value.
class RotaryCrossover {
 public:
  explicit RotaryCrossover(float sample_rate);

  // Inline: the rotary splits every sample, and the calls cost more than the three steps.
  RotaryBands split(float x) {
    const SvfOutputs a = step(upper_, x);
    const SvfOutputs b = step(lower_, a.lowpass);
    const SvfOutputs c = step(allpass_, -a.highpass);
    return {b.lowpass, -b.highpass, c.lowpass - c.highpass};
  }
  void clear();

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, upper_, lower_, allpass_);
  }

 private:
  static constexpr float kTinyState = 1e-24f;

  static SvfOutputs step(FixedSvf& stage, float x) {
    const SvfOutputs out = stage.step(x);
    stage.flush_tiny_states(kTinyState);
    return out;
  }

  FixedSvf upper_;
  FixedSvf lower_;
  FixedSvf allpass_;
};

}  // namespace drevolt
