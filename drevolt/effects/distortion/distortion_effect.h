#pragma once
#include "drevolt/effects/distortion/distortion.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The chain's distortion slot: the left channel, then the right, with the same settings. The mix
// is applied inside each channel. Audio thread; plain value.
class DistortionEffect {
 public:
  StereoFrame process(const FxSettings& settings, StereoFrame in, float sample_rate) {
    const DistortionSettings s = sanitised_distortion_settings(distortion_settings(settings), sample_rate);
    const float left = left_.process_sanitised(s, in.left, sample_rate);
    return {left, right_.process_sanitised(s, in.right, sample_rate)};
  }
  void reset() {
    left_.reset();
    right_.reset();
  }

  const Distortion& left() const { return left_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, left_, right_);
  }

 private:
  Distortion left_;
  Distortion right_;
};

}  // namespace drevolt
