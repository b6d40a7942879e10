#pragma once
#include <array>

#include "drevolt/effects/chain/fx_kind.h"
#include "drevolt/effects/chorus/chorus.h"
#include "drevolt/effects/delay/delay.h"
#include "drevolt/effects/distortion/distortion_effect.h"
#include "drevolt/effects/eq/equalizer.h"
#include "drevolt/effects/filter/filter_effect.h"
#include "drevolt/effects/flanger/flanger.h"
#include "drevolt/effects/reverb/reverb.h"
#include "drevolt/effects/rotary/rotary.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/sound/fx_settings.h"
#include "drevolt/state_visitor.h"
#include "drevolt/vector_path.h"

namespace drevolt {

class FxParams;

// The chain of eight effects in a chosen order. Each slot switches on and off with 10 ms ramps:
// an effect switched on starts cleared and fades in, one switched off fades out and then stops
// being processed (its state frozen), and one whose mix is at 0 or below is bypassed at once and
// restarts cleared when its mix rises again. Built for a rate on the main thread (one allocation
// per effect); set_slots and the setters once per block and process per sample on the audio
// thread, which allocate nothing. Move-only, as its effects are.
class FxChain {
 public:
  explicit FxChain(float sample_rate);

  // Clears every effect and the slots' ramps; enables, order and pending restarts stay.
  void reset();
  // Block rate: the on switches (by kind) and the order from the effect parameters.
  void set_slots(const FxFlags& enabled, const FxOrder& order);
  // Block rate, before the block's first sample: order, on switches and reverb pre-delay from the
  // effect parameters, and the rotor phases into their meters. Defined with the parameter
  // services, so the chain itself stays free of parameters.
  void apply_params(const FxParams& fx);
  // Block rate: the reverb's pre-delay target in seconds.
  void set_reverb_predelay(float seconds) { reverb_.set_predelay(seconds); }

  // Main thread: the vector path of the effects that have one (see Reverb::set_vector_path).
  void set_vector_path(VectorPath path) { reverb_.set_vector_path(path); }

  // One stereo sample through the eight positions.
  StereoFrame process(const FxSettings& settings, float left, float right);

  const FxFlags& enabled() const { return enabled_; }
  const FxOrder& order() const { return order_; }
  const FxFlags& active() const { return active_; }
  const FxFlags& reset_pending() const { return reset_pending_; }
  const std::array<float, kFxKindCount>& wet_gain() const { return wet_gain_; }
  const std::array<float, kFxKindCount>& input_ramp() const { return input_ramp_; }
  float sample_rate() const { return sample_rate_; }
  // The rotor phases the editor's meters show, read once per block.
  const Rotary& rotary() const { return rotary_; }
  // The reverb, whose vector path the benchmarks name.
  const Reverb& reverb() const { return reverb_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit_parts(visit, filter_, distortion_, chorus_, flanger_, delay_, reverb_, equalizer_, rotary_);
  }

 private:
  // A slot whose mix is not off.
  StereoFrame process_position(FxKind kind, const FxSettings& settings, StereoFrame in);
  // Brings an idle, enabled slot into its starting state.
  void start_slot(FxKind kind);
  void reset_slot(FxKind kind);
  StereoFrame process_slot(FxKind kind, const FxSettings& settings, StereoFrame in);

  FilterEffect filter_;
  DistortionEffect distortion_;
  Chorus chorus_;
  Flanger flanger_;
  Delay delay_;
  Reverb reverb_;
  Equalizer equalizer_;
  Rotary rotary_;
  FxFlags enabled_;
  FxOrder order_ = kIdentityFxOrder;
  FxFlags active_{};
  FxFlags reset_pending_{};
  // Set when the mix-off rule idles a slot, so its restart fades the effect in from the
  // unchanged pair instead of fading the whole signal up from silence.
  FxFlags idled_by_mix_{};
  std::array<float, kFxKindCount> wet_gain_{};
  std::array<float, kFxKindCount> input_ramp_{};
  float sample_rate_;
  float ramp_step_;
};

}  // namespace drevolt
