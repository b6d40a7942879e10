/*
 * Lays the player's controls and the mod wheel over a default-built voicing; whatever is not
 * assigned here, such as the resonator settings and gains, keeps its default.
 */
#include "drevolt/synthesis/compact/compact_voicing.h"

namespace drevolt {

CompactVoicing compact_voicing(const CompactControls& controls, float mod_wheel) {
  CompactVoicing voicing;
  voicing.knee = mod_wheel;
  voicing.filter_scale = controls.round_scale;
  voicing.voice_shift = controls.sharp_shift;
  voicing.booster_sharpness = controls.booster_sharpness;
  voicing.bass_step = controls.bass_level <= 2 ? controls.bass_level : 0;
  voicing.voice_tabs = controls.voice_tabs;
  voicing.booster_tabs = controls.booster_tabs;
  return voicing;
}

}  // namespace drevolt
