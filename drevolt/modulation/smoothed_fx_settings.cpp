#include "drevolt/modulation/smoothed_fx_settings.h"

#include <algorithm>

namespace drevolt {

namespace {

template <typename Enum>
Enum variant_or_first(const framework::EnumParameter& parameter) {
  const int32_t value = parameter.value();
  return value >= 0 && static_cast<size_t>(value) < variant_count<Enum>() ? static_cast<Enum>(value) : Enum{};
}

void read_filter_and_distortion(FxParams& fx, FxSettings& s) {
  s.fxfilter_mode = variant_or_first<FxFilterMode>(fx.filter.mode);
  s.fxfilter_cutoff = fx.filter.cutoff.smoothed_next();
  s.fxfilter_res = fx.filter.res.smoothed_next();
  s.fxfilter_mix = fx.filter.mix.smoothed_next();
  s.dist_drive = fx.dist.drive.smoothed_next();
  s.dist_tone = fx.dist.tone.smoothed_next();
  s.dist_mix = fx.dist.mix.smoothed_next();
  s.dist_shape = variant_or_first<DistortionShape>(fx.dist.shape);
  s.dist_bias = fx.dist.bias.smoothed_next();
  s.dist_low_cut = fx.dist.lcut.smoothed_next();
  s.dist_presence = fx.dist.pres.smoothed_next();
  s.dist_xover = fx.dist.xover.smoothed_next();
  s.dist_keep = fx.dist.keep.smoothed_next();
}

void read_modulation_effects(FxParams& fx, FxSettings& s) {
  s.chorus_rate = fx.chorus.rate.smoothed_next();
  s.chorus_depth = fx.chorus.depth.smoothed_next();
  s.chorus_delay = fx.chorus.delay.smoothed_next();
  s.chorus_mix = fx.chorus.mix.smoothed_next();
  s.chorus_voices = static_cast<uint8_t>(std::clamp(fx.chorus.voices.value(), 0, 255));
  s.chorus_spread = fx.chorus.spread.smoothed_next();
  s.chorus_shape = variant_or_first<LfoShape>(fx.chorus.shape);
  s.chorus_phase = fx.chorus.phase.smoothed_next();
  s.chorus_tone = fx.chorus.tone.smoothed_next();
  s.chorus_drift = fx.chorus.drift.smoothed_next();
  s.flanger_rate = fx.flanger.rate.smoothed_next();
  s.flanger_depth = fx.flanger.depth.smoothed_next();
  s.flanger_delay = fx.flanger.delay.smoothed_next();
  s.flanger_feedback = fx.flanger.fb.smoothed_next();
  s.flanger_mix = fx.flanger.mix.smoothed_next();
  s.flanger_shape = variant_or_first<LfoShape>(fx.flanger.shape);
  s.flanger_phase = fx.flanger.phase.smoothed_next();
  s.flanger_damp = fx.flanger.damp.smoothed_next();
}

void read_delay_and_reverb(FxParams& fx, FxSettings& s) {
  s.delay_time = fx.delay.time.smoothed_next();  // declared unsmoothed: the plain value
  s.delay_feedback = fx.delay.fb.smoothed_next();
  s.delay_low_cut = fx.delay.lcut.smoothed_next();
  s.delay_high_cut = fx.delay.hcut.smoothed_next();
  s.delay_mix = fx.delay.mix.smoothed_next();
  s.delay_type = variant_or_first<DelayMode>(fx.delay.type);
  s.reverb_size = fx.reverb.size.smoothed_next();
  s.reverb_damp = fx.reverb.damp.smoothed_next();
  s.reverb_width = fx.reverb.width.smoothed_next();
  s.reverb_mix = fx.reverb.mix.smoothed_next();
  s.reverb_type = variant_or_first<ReverbType>(fx.reverb.type);
}

void read_eq_and_rotary(FxParams& fx, FxSettings& s) {
  s.eq_low_cut = fx.eq.lcut.smoothed_next();
  s.eq_low_freq = fx.eq.lfreq.smoothed_next();
  s.eq_low_gain = fx.eq.lgain.smoothed_next();
  s.eq_mid_freq = fx.eq.mfreq.smoothed_next();
  s.eq_mid_gain = fx.eq.mgain.smoothed_next();
  s.eq_mid_q = fx.eq.mq.smoothed_next();
  s.eq_high_freq = fx.eq.hfreq.smoothed_next();
  s.eq_high_gain = fx.eq.hgain.smoothed_next();
  s.eq_high_cut = fx.eq.hcut.smoothed_next();
  s.eq_mix = fx.eq.mix.smoothed_next();
  s.rotary_speed = variant_or_first<RotarySpeed>(fx.rotary.speed);
  s.rotary_brake = fx.rotary.brake.value();
  s.rotary_distance = fx.rotary.dist.smoothed_next();
  s.rotary_spread = fx.rotary.spread.smoothed_next();
  s.rotary_balance = fx.rotary.bal.smoothed_next();
  s.rotary_mix = fx.rotary.mix.smoothed_next();
}

}  // namespace

FxSettings smoothed_fx_settings(FxParams& fx) {
  FxSettings settings;
  read_filter_and_distortion(fx, settings);
  read_modulation_effects(fx, settings);
  read_delay_and_reverb(fx, settings);
  read_eq_and_rotary(fx, settings);
  return settings;
}

}  // namespace drevolt
