#pragma once
// The engine's per-sample settings, read from the parameters' current plain values.
#include "drevolt/synthesis/busbar/generator_settings.h"
#include "drevolt/synthesis/voicing_settings.h"
#include "src/loop_parameters.h"

namespace vornikel {

// The generator and vibrato settings of the model the "model" parameter selects: the Compact
// has its own pulse width, no tone filter and its fixed vibrato rates and depths.
drevolt::GeneratorSettings generator_settings(const LoopParameters& params);
// The Compact variant when "model" is Compact, else the Continental variant; the mod wheel is
// the Compact's knee lever.
drevolt::VoicingSettings voicing_settings(const LoopParameters& params, float mod_wheel);

}  // namespace vornikel
