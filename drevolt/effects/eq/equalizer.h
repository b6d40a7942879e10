#pragma once
#include <array>
#include <span>

#include "drevolt/effects/eq/biquad_design.h"
#include "drevolt/effects/eq/eq_band.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// The five-band stereo equaliser of the effect chain, in double precision. Bands come and go
// with 10 ms fades; a band whose settings change swaps its coefficients at once and keeps its
// filter states. Both channels run side by side in two lanes, each lane doing the operations of
// one channel's scalar filter in their order. Built for a rate (main thread); reset and process on
// the audio thread, no allocation.
class Equalizer {
 public:
  explicit Equalizer(float sample_rate);

  void reset();
  StereoFrame process(const FxSettings& settings, float left, float right);

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    for (const BandSlot& slot : slots_) {
      visit(std::span<const double>(reinterpret_cast<const double*>(&slot.state.s1), 2));
      visit(std::span<const double>(reinterpret_cast<const double*>(&slot.state.s2), 2));
    }
  }

 private:
  // Left in lane 0, right in lane 1.
  typedef double Stereo __attribute__((vector_size(16)));
  // A band's coefficients, each in both lanes, so the per-sample step need not spread them.
  struct LaneCoefficients {
    Stereo b0{1.0, 1.0}, b1{}, b2{}, a1{}, a2{};
  };
  struct BiquadState {
    Stereo s1{}, s2{};
    Stereo process(const LaneCoefficients& c, Stereo x);
  };
  struct BandSlot {
    EqBand band;  // kind Off while the slot is inactive
    LaneCoefficients coefficients;
    BiquadState state;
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
