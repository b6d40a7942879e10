#include "src/engine_settings.h"

namespace vornikel {

namespace {

constexpr float kCompactSlowHz = 4.9f;
constexpr float kCompactFastHz = 5.9f;
constexpr float kCompactLightCents = 8.8f;
constexpr float kCompactHeavyCents = 17.6f;

bool compact_selected(const VornikelParams& params) { return selected_model(params) == drevolt::OrganModel::Compact; }

drevolt::ContinentalVoicing continental_voicing(const VornikelParams& params) {
  drevolt::ContinentalVoicing voicing;
  for (std::size_t i = 0; i < voicing.slider_levels.size(); ++i)
    voicing.slider_levels[i] = params.sliders[i].slider.value();
  voicing.flute_corner_hz = params.flute_hz.value();
  voicing.reed_tilt_amount = params.reed_tilt.value();
  voicing.low_cut_hz = params.low_cut.value();
  return voicing;
}

drevolt::CompactVoicing compact_voicing(const VornikelParams& params, float mod_wheel) {
  drevolt::CompactVoicing voicing;
  voicing.knee = mod_wheel;
  voicing.filter_scale = params.c_round.value();
  voicing.voice_shift = params.c_sharp_shift.value();
  voicing.booster_sharpness = params.c_mtb_sharp.value();
  const int32_t bass_level = params.bass_level.value();
  voicing.bass_step = bass_level >= 0 && bass_level <= 2 ? static_cast<uint8_t>(bass_level) : 0;
  for (std::size_t i = 0; i < voicing.voice_tabs.size(); ++i) voicing.voice_tabs[i] = params.tabs[i].tab.value();
  for (std::size_t i = 0; i < voicing.booster_tabs.size(); ++i) voicing.booster_tabs[i] = params.mtbs[i].mtb.value();
  return voicing;
}

}  // namespace

drevolt::OrganModel selected_model(const VornikelParams& params) {
  return params.model.value() == 1 ? drevolt::OrganModel::Compact : drevolt::OrganModel::Continental;
}

drevolt::GeneratorSettings generator_settings(const VornikelParams& params) {
  drevolt::GeneratorSettings settings;
  settings.tuning = params.tuning.value();
  settings.vibrato_on = params.vib_on.value();
  if (compact_selected(params)) {
    settings.pulse_width = params.c_pulse.value();
    settings.tone_filter_ratio = 0.0f;
    settings.vibrato_rate = params.vib_fast.value() ? kCompactFastHz : kCompactSlowHz;
    settings.vibrato_depth = params.vib_heavy.value() ? kCompactHeavyCents : kCompactLightCents;
  } else {
    settings.pulse_width = params.pulse.value();
    settings.tone_filter_ratio = params.oct_tone.value();
    settings.vibrato_rate = params.vib_rate.value();
    settings.vibrato_depth = params.vib_depth.value();
  }
  return settings;
}

drevolt::VoicingSettings voicing_settings(const VornikelParams& params, float mod_wheel) {
  if (compact_selected(params)) return compact_voicing(params, mod_wheel);
  return continental_voicing(params);
}

}  // namespace vornikel
