/*
 * Carries the effect parameters into the chain once per block, and the rotor phases back out to
 * their meters.
 */
#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/params/fx/fx_params.h"

namespace drevolt {

namespace {

// Indexed by kind, not by chain position, so a switch stays with its effect when the order
// changes.
FxFlags effect_switches(const FxParams& fx) {
  FxFlags on{};
  on[fx_index(FxKind::Filter)] = fx.filter.on.value();
  on[fx_index(FxKind::Distortion)] = fx.dist.on.value();
  on[fx_index(FxKind::Chorus)] = fx.chorus.on.value();
  on[fx_index(FxKind::Flanger)] = fx.flanger.on.value();
  on[fx_index(FxKind::Delay)] = fx.delay.on.value();
  on[fx_index(FxKind::Reverb)] = fx.reverb.on.value();
  on[fx_index(FxKind::EQ)] = fx.eq.on.value();
  on[fx_index(FxKind::Rotary)] = fx.rotary.on.value();
  return on;
}

}  // namespace

// The meters receive the phases as the previous block left them, because this runs before the
// block's first sample.
void FxChain::apply_params(const FxParams& fx) {
  set_slots(effect_switches(fx), fx.effect_order());
  set_reverb_predelay(fx.reverb.pre.value());
  (*fx.fx_meters)[0].store(static_cast<float>(rotary_.horn_phase()), std::memory_order_relaxed);
  (*fx.fx_meters)[1].store(static_cast<float>(rotary_.drum_phase()), std::memory_order_relaxed);
}

}  // namespace drevolt
