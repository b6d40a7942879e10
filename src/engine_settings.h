#pragma once
// What the engine reads from the parameter set: the sounding model and the per-sample settings,
// from the parameters' current plain values.
#include "drevolt/sound/organ_enums.h"
#include "drevolt/synthesis/busbar/generator_settings.h"
#include "drevolt/synthesis/voicing_settings.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

// Compact when the "model" value is kCompactModelValue, the Continental for any other value.
drevolt::OrganModel selected_model(const VornikelParams& params);
// The generator and vibrato settings of the selected model: the Compact has its own pulse
// width, no tone filter and its fixed vibrato rates and depths.
drevolt::GeneratorSettings generator_settings(const VornikelParams& params);
// The Compact variant when the Compact is selected, else the Continental variant; the mod wheel
// is the Compact's knee lever.
drevolt::VoicingSettings voicing_settings(const VornikelParams& params, float mod_wheel);

}  // namespace vornikel
