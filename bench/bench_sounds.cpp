/*
 * Puts a parameter set into fixed, repeatable loads for benchmarks: the compact organ model with
 * its tabs and boosters up, eight effects switched on at one shared mix, or both together. Only
 * the parameters named here are written; the others keep the values the caller's set already had,
 * so a repeatable run has to start from the same set.
 */
#include "bench/bench_sounds.h"

#include "drevolt/params/fx/fx_enums.h"
#include "drevolt/sound/organ_enums.h"

namespace bench {
namespace {

// Passes the enumerator's number as the plain value, so the enum's numbering has to agree with the
// parameter's.
template <typename Enum>
void set_enum(framework::EnumParameter& parameter, Enum value) {
  parameter.set_plain(static_cast<float>(value));
}

constexpr float kMix = 0.5f;

}  // namespace

void set_compact_all_tabs(vornikel::VornikelParams& params) {
  set_enum(params.model, drevolt::OrganModel::Compact);
  for (vornikel::VoiceTab& tab : params.tabs) tab.tab.set_plain(1.0f);
  for (vornikel::BoosterTab& booster : params.mtbs) booster.mtb.set_plain(1.0f);
}

// The two calls write separate parameters, the organ's and those under fx, so their order does not
// matter.
void set_worst_steady(vornikel::VornikelParams& params) {
  set_compact_all_tabs(params);
  set_every_effect(params);
}

void set_every_effect(vornikel::VornikelParams& params) {
  drevolt::FxParams& fx = params.fx;
  fx.filter.on.set_plain(1.0f);
  fx.filter.mix.set_plain(kMix);

  fx.dist.on.set_plain(1.0f);
  set_enum(fx.dist.shape, drevolt::DistortionShape::Soft);
  fx.dist.mix.set_plain(kMix);

  fx.chorus.on.set_plain(1.0f);
  fx.chorus.voices.set_plain(4.0f);
  fx.chorus.mix.set_plain(kMix);

  fx.flanger.on.set_plain(1.0f);
  fx.flanger.mix.set_plain(kMix);

  fx.delay.on.set_plain(1.0f);
  set_enum(fx.delay.type, drevolt::DelayMode::Tape);
  fx.delay.mix.set_plain(kMix);

  fx.reverb.on.set_plain(1.0f);
  set_enum(fx.reverb.type, drevolt::ReverbType::Hall);
  fx.reverb.mix.set_plain(kMix);

  // Every band away from its off or flat setting: both cuts inside their range, three gains.
  fx.eq.on.set_plain(1.0f);
  fx.eq.lcut.set_plain(80.0f);
  fx.eq.lgain.set_plain(4.0f);
  fx.eq.mgain.set_plain(-3.0f);
  fx.eq.hgain.set_plain(3.0f);
  fx.eq.hcut.set_plain(12000.0f);
  fx.eq.mix.set_plain(kMix);

  fx.rotary.on.set_plain(1.0f);
  set_enum(fx.rotary.speed, drevolt::RotarySpeed::Fast);
  fx.rotary.mix.set_plain(kMix);
}

}  // namespace bench
