#include "drevolt/effects/filter/filter_effect.h"

namespace drevolt {

StereoFrame FilterEffect::process(const FxSettings& s, StereoFrame in, float sample_rate) {
  // Modes outside the four responses fall to the low-pass inside the filter.
  filter_.set_response(s.fxfilter_mode);
  const StereoFrame y = filter_.process(in, s.fxfilter_cutoff, s.fxfilter_res, sample_rate);
  return {in.left + (y.left - in.left) * s.fxfilter_mix, in.right + (y.right - in.right) * s.fxfilter_mix};
}

void FilterEffect::reset() {
  filter_.reset();
}

}  // namespace drevolt
