#pragma once
// The pairing of each `FxSettings` field with the effect parameter it belongs to, in the record's
// field order. Reading the current settings and applying a sound's both walk it.
#include <type_traits>

#include "drevolt/params/fx/fx_params.h"

namespace drevolt {

// Calls visit(field, parameter) for the 58 fields in order; `field` is a member pointer of
// FxSettings, `parameter` the matching parameter of `fx`. `Params` is FxParams or const FxParams.
template <typename Params, typename Visit>
  requires std::is_same_v<std::remove_const_t<Params>, FxParams>
void for_each_fx_field(Params& fx, Visit&& visit) {
  using S = FxSettings;
  visit(&S::dist_drive, fx.dist.drive);
  visit(&S::dist_tone, fx.dist.tone);
  visit(&S::dist_mix, fx.dist.mix);
  visit(&S::dist_shape, fx.dist.shape);
  visit(&S::dist_bias, fx.dist.bias);
  visit(&S::dist_low_cut, fx.dist.lcut);
  visit(&S::dist_presence, fx.dist.pres);
  visit(&S::dist_xover, fx.dist.xover);
  visit(&S::dist_keep, fx.dist.keep);
  visit(&S::chorus_rate, fx.chorus.rate);
  visit(&S::chorus_depth, fx.chorus.depth);
  visit(&S::chorus_delay, fx.chorus.delay);
  visit(&S::chorus_mix, fx.chorus.mix);
  visit(&S::chorus_voices, fx.chorus.voices);
  visit(&S::chorus_spread, fx.chorus.spread);
  visit(&S::chorus_shape, fx.chorus.shape);
  visit(&S::chorus_phase, fx.chorus.phase);
  visit(&S::chorus_tone, fx.chorus.tone);
  visit(&S::chorus_drift, fx.chorus.drift);
  visit(&S::delay_time, fx.delay.time);
  visit(&S::delay_feedback, fx.delay.fb);
  visit(&S::delay_mix, fx.delay.mix);
  visit(&S::delay_type, fx.delay.type);
  visit(&S::delay_low_cut, fx.delay.lcut);
  visit(&S::delay_high_cut, fx.delay.hcut);
  visit(&S::reverb_size, fx.reverb.size);
  visit(&S::reverb_damp, fx.reverb.damp);
  visit(&S::reverb_width, fx.reverb.width);
  visit(&S::reverb_mix, fx.reverb.mix);
  visit(&S::reverb_type, fx.reverb.type);
  visit(&S::flanger_rate, fx.flanger.rate);
  visit(&S::flanger_depth, fx.flanger.depth);
  visit(&S::flanger_delay, fx.flanger.delay);
  visit(&S::flanger_feedback, fx.flanger.fb);
  visit(&S::flanger_mix, fx.flanger.mix);
  visit(&S::flanger_shape, fx.flanger.shape);
  visit(&S::flanger_phase, fx.flanger.phase);
  visit(&S::flanger_damp, fx.flanger.damp);
  visit(&S::fxfilter_mode, fx.filter.mode);
  visit(&S::fxfilter_cutoff, fx.filter.cutoff);
  visit(&S::fxfilter_res, fx.filter.res);
  visit(&S::fxfilter_mix, fx.filter.mix);
  visit(&S::eq_low_cut, fx.eq.lcut);
  visit(&S::eq_low_freq, fx.eq.lfreq);
  visit(&S::eq_low_gain, fx.eq.lgain);
  visit(&S::eq_mid_freq, fx.eq.mfreq);
  visit(&S::eq_mid_gain, fx.eq.mgain);
  visit(&S::eq_mid_q, fx.eq.mq);
  visit(&S::eq_high_freq, fx.eq.hfreq);
  visit(&S::eq_high_gain, fx.eq.hgain);
  visit(&S::eq_high_cut, fx.eq.hcut);
  visit(&S::eq_mix, fx.eq.mix);
  visit(&S::rotary_speed, fx.rotary.speed);
  visit(&S::rotary_brake, fx.rotary.brake);
  visit(&S::rotary_distance, fx.rotary.dist);
  visit(&S::rotary_spread, fx.rotary.spread);
  visit(&S::rotary_balance, fx.rotary.bal);
  visit(&S::rotary_mix, fx.rotary.mix);
}

}  // namespace drevolt
