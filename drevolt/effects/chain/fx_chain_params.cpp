#include "drevolt/effects/chain/fx_chain.h"
#include "drevolt/params/fx/fx_params.h"

namespace drevolt {

namespace {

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

void FxChain::apply_params(const FxParams& fx) {
  set_slots(effect_switches(fx), fx.effect_order());
  set_reverb_predelay(fx.reverb.pre.value());
  // Horn in cell 0, drum in cell 1. The rotary speaker is not in this chain yet: both rotors
  // stand at phase 0 until it is.
  (*fx.fx_meters)[0].store(0.0f, std::memory_order_relaxed);
  (*fx.fx_meters)[1].store(0.0f, std::memory_order_relaxed);
}

}  // namespace drevolt
