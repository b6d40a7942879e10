#pragma once
#include "drevolt/effects/distortion/distortion_shapes.h"
#include "drevolt/effects/distortion/half_band_resampler.h"
#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The anti-aliased waveshaper at twice the rate. A change of shape crossfades from the outgoing
// to the new shape over 10 ms, running both meanwhile, each with its own previous input so
// neither curve's antiderivative jumps. Audio thread; plain value.
class DistortionShaper {
 public:
  // Once per sample, before process: starts a crossfade when `shape` differs from the current
  // one and advances a running crossfade by `crossfade_step`.
  void select(DistortionShape shape, float crossfade_step);
  // Both sub-samples through the shape(s), each minus the shape's value at the bias so the bias
  // adds no offset of its own.
  SubSamples process(SubSamples u, float drive, float bias);

  DistortionShape shape() const { return current_.shape; }
  float crossfade_position() const { return position_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_values(visit, current_.previous, outgoing_.previous);
  }

 private:
  struct Voice {
    DistortionShape shape = DistortionShape::Soft;
    float previous = 0.0f;
    SoftLogTerms terms;
    SubSamples process(SubSamples u, float drive, float bias);
  };

  Voice current_;
  Voice outgoing_;
  float position_ = 1.0f;  // 1 when no crossfade runs
  bool first_sample_ = true;
};

}  // namespace drevolt
