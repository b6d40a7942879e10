#include "src/engine_settings.h"

namespace vornikel {

namespace {

constexpr float kCompactSlowHz = 4.9f;
constexpr float kCompactFastHz = 5.9f;
constexpr float kCompactLightCents = 8.8f;
constexpr float kCompactHeavyCents = 17.6f;

bool compact_selected(const LoopParameters& params) { return params.model() == drevolt::OrganModel::Compact; }

drevolt::ContinentalVoicing continental_voicing(const LoopParameters& params) {
  drevolt::ContinentalVoicing voicing;
  for (std::size_t i = 0; i < voicing.slider_levels.size(); ++i) voicing.slider_levels[i] = params.value(slider_id(i));
  voicing.flute_corner_hz = params.value(OrganFloat::FluteHz);
  voicing.reed_tilt_amount = params.value(OrganFloat::ReedTilt);
  voicing.low_cut_hz = params.value(OrganFloat::LowCut);
  return voicing;
}

drevolt::CompactVoicing compact_voicing(const LoopParameters& params, float mod_wheel) {
  drevolt::CompactVoicing voicing;
  voicing.knee = mod_wheel;
  voicing.filter_scale = params.value(OrganFloat::CRound);
  voicing.voice_shift = params.value(OrganFloat::CSharpShift);
  voicing.booster_sharpness = params.value(OrganFloat::CMtbSharp);
  voicing.bass_step = static_cast<uint8_t>(params.bass_level());
  for (std::size_t i = 0; i < voicing.voice_tabs.size(); ++i) voicing.voice_tabs[i] = params.is_on(tab_id(i));
  for (std::size_t i = 0; i < voicing.booster_tabs.size(); ++i) voicing.booster_tabs[i] = params.is_on(mtb_id(i));
  return voicing;
}

}  // namespace

drevolt::GeneratorSettings generator_settings(const LoopParameters& params) {
  drevolt::GeneratorSettings settings;
  settings.tuning = params.value(OrganFloat::Tuning);
  settings.vibrato_on = params.is_on(OrganSwitch::VibOn);
  if (compact_selected(params)) {
    settings.pulse_width = params.value(OrganFloat::CPulse);
    settings.tone_filter_ratio = 0.0f;
    settings.vibrato_rate = params.is_on(OrganSwitch::VibFast) ? kCompactFastHz : kCompactSlowHz;
    settings.vibrato_depth = params.is_on(OrganSwitch::VibHeavy) ? kCompactHeavyCents : kCompactLightCents;
  } else {
    settings.pulse_width = params.value(OrganFloat::Pulse);
    settings.tone_filter_ratio = params.value(OrganFloat::OctTone);
    settings.vibrato_rate = params.value(OrganFloat::VibRate);
    settings.vibrato_depth = params.value(OrganFloat::VibDepth);
  }
  return settings;
}

drevolt::VoicingSettings voicing_settings(const LoopParameters& params, float mod_wheel) {
  if (compact_selected(params)) return compact_voicing(params, mod_wheel);
  return continental_voicing(params);
}

}  // namespace vornikel
