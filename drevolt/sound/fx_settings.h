#pragma once
#include <cstdint>

#include "drevolt/params/fx/fx_enums.h"

namespace drevolt {

// The plain values of all eight effects: a sound's effect part, the source of the effect
// parameters' defaults, and the per-sample record the engine hands to the effect chain.
// Values are in their parameters' own units. Plain value, copied freely.
struct FxSettings {
  float dist_drive = 0, dist_tone = 0, dist_mix = 0;
  DistortionShape dist_shape = DistortionShape::Soft;
  float dist_bias = 0, dist_low_cut = 0, dist_presence = 0, dist_xover = 0, dist_keep = 0;

  float chorus_rate = 0, chorus_depth = 0, chorus_delay = 0, chorus_mix = 0;
  uint8_t chorus_voices = 0;
  float chorus_spread = 0;
  LfoShape chorus_shape = LfoShape::Sine;
  float chorus_phase = 0, chorus_tone = 0, chorus_drift = 0;

  float delay_time = 0, delay_feedback = 0, delay_mix = 0;
  DelayMode delay_type = DelayMode::Digital;
  float delay_low_cut = 0, delay_high_cut = 0;

  float reverb_size = 0, reverb_damp = 0, reverb_width = 0, reverb_mix = 0;
  ReverbType reverb_type = ReverbType::Room;

  float flanger_rate = 0, flanger_depth = 0, flanger_delay = 0, flanger_feedback = 0, flanger_mix = 0;
  LfoShape flanger_shape = LfoShape::Sine;
  float flanger_phase = 0, flanger_damp = 0;

  FxFilterMode fxfilter_mode = FxFilterMode::Lowpass;
  float fxfilter_cutoff = 0, fxfilter_res = 0, fxfilter_mix = 0;

  float eq_low_cut = 0, eq_low_freq = 0, eq_low_gain = 0, eq_mid_freq = 0, eq_mid_gain = 0, eq_mid_q = 0,
        eq_high_freq = 0, eq_high_gain = 0, eq_high_cut = 0, eq_mix = 0;

  RotarySpeed rotary_speed = RotarySpeed::Stop;
  bool rotary_brake = false;
  float rotary_distance = 0, rotary_spread = 0, rotary_balance = 0, rotary_mix = 0;

  bool operator==(const FxSettings&) const = default;
};

}  // namespace drevolt
