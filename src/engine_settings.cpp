/*
 * Turns the parameters' current values into the settings the engine works from. The public
 * functions first ask which model is selected, then read that model's own parameters, so the other
 * model's controls have no effect on the result. Nothing is cached: each call reads the parameters
 * again, and a change shows up at the next call.
 */
#include "src/engine_settings.h"

#include "drevolt/safe_math.h"

namespace vornikel {

namespace {

constexpr float kCompactSlowHz = 4.9f;
constexpr float kCompactFastHz = 5.9f;
constexpr float kCompactLightCents = 8.8f;
constexpr float kCompactHeavyCents = 17.6f;

bool compact_selected(const VornikelParams& params) { return selected_model(params) == drevolt::OrganModel::Compact; }

drevolt::ContinentalVoicing continental_voicing(const VornikelParams& params) {
  drevolt::ContinentalVoicing voicing;
  // The voicing's array sets the count, so params.sliders must have at least as many entries.
  for (std::size_t i = 0; i < voicing.slider_levels.size(); ++i)
    voicing.slider_levels[i] = params.sliders[i].slider.value();
  voicing.flute_corner_hz = params.flute_hz.value();
  voicing.reed_tilt_amount = params.reed_tilt.value();
  voicing.low_cut_hz = params.low_cut.value();
  return voicing;
}

drevolt::CompactVoicing compact_voicing(const VornikelParams& params, float mod_wheel) {
  drevolt::CompactControls controls;
  controls.round_scale = params.c_round.value();
  controls.sharp_shift = params.c_sharp_shift.value();
  controls.booster_sharpness = params.c_mtb_sharp.value();
  // Goes through float to reach the saturating cast, which limits the level to what uint8_t holds
  // instead of wrapping.
  controls.bass_level = drevolt::saturating_cast<uint8_t>(static_cast<float>(params.bass_level.value()));
  for (std::size_t i = 0; i < controls.voice_tabs.size(); ++i) controls.voice_tabs[i] = params.tabs[i].tab.value();
  for (std::size_t i = 0; i < controls.booster_tabs.size(); ++i) controls.booster_tabs[i] = params.mtbs[i].mtb.value();
  return drevolt::compact_voicing(controls, mod_wheel);
}

}  // namespace

drevolt::OrganModel selected_model(const VornikelParams& params) {
  return params.model.value() == kCompactModelValue ? drevolt::OrganModel::Compact : drevolt::OrganModel::Continental;
}

drevolt::GeneratorSettings generator_settings(const VornikelParams& params) {
  drevolt::GeneratorSettings settings;
  // Tuning and the vibrato switch are shared by both models; the other fields are filled in by the
  // branches below.
  settings.tuning = params.tuning.value();
  settings.vibrato_on = params.vib_on.value();
  if (compact_selected(params)) {
    settings.pulse_width = params.c_pulse.value();
    settings.tone_filter_ratio = 0.0f;
    // Two switches pick from the fixed values independently: fast with light gives 5.9 Hz and 8.8
    // cents.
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
  // The type returned here selects the variant's alternative; the mod wheel is passed on for the
  // Compact only.
  if (compact_selected(params)) return compact_voicing(params, mod_wheel);
  return continental_voicing(params);
}

}  // namespace vornikel
