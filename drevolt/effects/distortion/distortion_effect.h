#pragma once
#include "drevolt/cached_result.h"
#include "drevolt/effects/distortion/distortion.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The chain's distortion slot: the left channel, then the right, with the same settings. The mix
// is applied inside each channel. Audio thread; plain value.
//
// The organ is mono, so until a stereo effect runs before this slot both channels carry the same
// bits, and two channels fed the same bits keep the same state. While they do, the left channel
// is computed once and its output is both; the first sample whose channels differ in any bit
// (signed zeros and NaN payloads included) copies the left channel's whole state into the right
// and runs them apart from then on. Only the slot's reset brings the shared channel back.
class DistortionEffect {
 public:
  StereoFrame process(const FxSettings& settings, StereoFrame in, float sample_rate) {
    const DistortionSettings s = sanitised_(distortion_settings(settings), sample_rate);
    if (shared_) {
      if (same_bits(in.left, in.right)) {
        const float out = left_.process_sanitised(s, in.left, sample_rate);
        return {out, out};
      }
      right_ = left_;
      shared_ = false;
    }
    const float left = left_.process_sanitised(s, in.left, sample_rate);
    return {left, right_.process_sanitised(s, in.right, sample_rate)};
  }
  void reset() {
    left_.reset();
    right_.reset();
    shared_ = true;
  }

  const Distortion& left() const { return left_; }
  // The right channel's state: the left's while they are shared.
  const Distortion& right() const { return shared_ ? left_ : right_; }
  bool shared() const { return shared_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, left_, right());
  }

 private:
  // The settings seldom move from one sample to the next: sanitised again only when they do.
  CachedResult<&sanitised_distortion_settings> sanitised_;
  Distortion left_;
  Distortion right_;  // stale while shared_
  bool shared_ = true;
};

}  // namespace drevolt
