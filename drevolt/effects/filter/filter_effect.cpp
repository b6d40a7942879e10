#include "drevolt/effects/filter/filter_effect.h"

namespace drevolt {

StereoFrame FilterEffect::process(const FxSettings& s, StereoFrame in, float sample_rate) {
  // Modes outside the four responses fall to the low-pass inside the filter.
  left_.set_response(s.fxfilter_mode);
  right_.set_response(s.fxfilter_mode);
  const float yl = left_.process(in.left, s.fxfilter_cutoff, s.fxfilter_res, sample_rate);
  const float yr = right_.process(in.right, s.fxfilter_cutoff, s.fxfilter_res, sample_rate);
  return {in.left + (yl - in.left) * s.fxfilter_mix, in.right + (yr - in.right) * s.fxfilter_mix};
}

void FilterEffect::reset() {
  left_.reset();
  right_.reset();
}

}  // namespace drevolt
