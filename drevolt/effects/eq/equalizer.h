#pragma once
#include <array>

#include "drevolt/effects/eq/biquad_design.h"
#include "drevolt/effects/eq/eq_band.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The five-band stereo equaliser of the effect chain, in double precision. Bands come and go
// with 10 ms fades; a band whose settings change swaps its coefficients at once and keeps its
// filter states. Built for a rate (main thread); reset and process on the audio thread, no
// allocation.
class Equalizer {
 public:
  explicit Equalizer(float sample_rate);

  void reset();
  StereoFrame process(const FxSettings& settings, float left, float right);

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    for (const BandSlot& slot : slots_) visit_values(visit, slot.left.s1, slot.left.s2, slot.right.s1, slot.right.s2);
  }

 private:
  struct BiquadState {
    double s1 = 0.0, s2 = 0.0;
    double process(const BiquadCoefficients& c, double x);
  };
  struct BandSlot {
    EqBand band;  // kind Off while the slot is inactive
    BiquadCoefficients coefficients;
    BiquadState left, right;
    double fade = 0.0;
    bool fading_out = false;
  };

  void redesign(const EqBandSettings& settings);
  void update_slot(BandSlot& slot, const EqBand& band);

  bool cache_valid_ = false;
  EqBandSettings cached_settings_;
  std::array<BandSlot, kEqBandCount> slots_{};
  double fade_step_;
  float sample_rate_;
};

}  // namespace drevolt
