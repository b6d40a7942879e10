#pragma once
#include "drevolt/effects/filter/state_variable_filter.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The chain's filter slot: a resonant state-variable filter on each channel, blended with the
// input by the filter mix. Audio thread; plain value.
class FilterEffect {
 public:
  // The mix is used as it arrives: the chain skips the slot while it is 0 or below.
  StereoFrame process(const FxSettings& settings, StereoFrame in, float sample_rate);
  // Clears both channels' integrators; the cached coefficients stay.
  void reset();

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, filter_);
  }

 private:
  StateVariableFilter filter_;
};

}  // namespace drevolt
