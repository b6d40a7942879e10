#pragma once
// The sound the parameters make now, as Copy writes it.
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/sound/sound.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

// Both models' organ controls, the vibrato switch, click, the effect settings
// (FxParams::settings) and the gain in decibels (-100 for a gain of 0.00001 or less). Reads each
// value on its own, without a lock; any thread but the audio thread.
drevolt::Sound current_sound(const VornikelParams& params, const drevolt::FxParams& fx);

}  // namespace vornikel
