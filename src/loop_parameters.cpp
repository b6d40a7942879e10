/*
 * Fills a new parameter set before any caller can read it: fixed numbers first, then the organ
 * values of factory preset 0, while the octave keeps its member default of 0.
 */
#include "src/loop_parameters.h"

#include "drevolt/presets/factory_preset.h"

namespace vornikel {

LoopParameters::LoopParameters() {
  // The parameters' own defaults; the organ values below come from the Init sound.
  set(OrganFloat::VibRate, 4.5f);
  set(OrganFloat::VibDepth, 6.8f);
  set(OrganFloat::FluteHz, 150.0f);
  set(OrganFloat::ReedTilt, 0.66f);
  set(OrganFloat::OctTone, 2.7f);
  set(OrganFloat::Pulse, 0.49f);
  set(OrganFloat::LowCut, 105.0f);
  set(OrganFloat::CRound, 0.52f);
  set(OrganFloat::CSharpShift, 1.0f);
  set(OrganFloat::CPulse, 0.7f);
  set(OrganFloat::CMtbSharp, 0.0f);
  set(OrganFloat::Tuning, 440.0f);
  set(OrganSwitch::PedalHold, true);

  const drevolt::Sound init = drevolt::FactoryPreset::sound(0);
  // slider_id(i) counts on from Slider1, so sliders[2] lands in Slider3. The ids are contiguous,
  // so an array longer than six would run on into VibRate.
  for (std::size_t i = 0; i < init.sliders.size(); ++i) set(slider_id(i), init.sliders[i]);
  for (std::size_t i = 0; i < init.tabs.size(); ++i) set(tab_id(i), init.tabs[i]);
  for (std::size_t i = 0; i < init.mtbs.size(); ++i) set(mtb_id(i), init.mtbs[i]);
  set(OrganFloat::Click, init.click);
  set(OrganSwitch::VibFast, init.vibrato_fast);
  set(OrganSwitch::VibHeavy, init.vibrato_heavy);
  set(OrganSwitch::VibOn, init.vibrato_on);
  set_bass_level(init.bass_level);
  set_model(init.model);
}

}  // namespace vornikel
