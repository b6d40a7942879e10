/*
 * Maps the index of a modulation target to the effect setting it moves, through a table of member
 * pointers, so that callers can reach any listed field by number.
 */
#include "drevolt/modulation/fx_target_fields.h"

#include <array>
#include <cassert>

#include "drevolt/params/fx/fx_mod_targets.h"

namespace drevolt {

namespace {

// The order is the mapping: index 0 is fxfilter_cutoff and index 22 is eq_high_gain. Moving an
// entry redirects its target.
constexpr std::array<float FxSettings::*, kFxTargetCount> kTargetFields = {
    &FxSettings::fxfilter_cutoff, &FxSettings::fxfilter_res,   &FxSettings::fxfilter_mix,
    &FxSettings::dist_drive,      &FxSettings::dist_tone,      &FxSettings::dist_mix,
    &FxSettings::chorus_rate,     &FxSettings::chorus_depth,   &FxSettings::chorus_mix,
    &FxSettings::flanger_rate,    &FxSettings::flanger_depth,  &FxSettings::flanger_feedback,
    &FxSettings::flanger_mix,     &FxSettings::delay_time,     &FxSettings::delay_feedback,
    &FxSettings::delay_mix,       &FxSettings::reverb_size,    &FxSettings::reverb_damp,
    &FxSettings::reverb_mix,      &FxSettings::eq_low_gain,    &FxSettings::eq_mid_freq,
    &FxSettings::eq_mid_gain,     &FxSettings::eq_high_gain,
};

}  // namespace

// The reference points into `settings`, so it must not outlive that object.
float& fx_target_field(FxSettings& settings, size_t index) {
  assert(index < kFxTargetCount);
  return settings.*kTargetFields[index];
}

}  // namespace drevolt
