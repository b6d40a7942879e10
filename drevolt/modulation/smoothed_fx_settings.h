#pragma once
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// This sample's effect settings before tempo sync and modulation: every float of the effect set
// but the reverb pre-delay through its smoother, advanced exactly one sample, and the choices as
// plain values (a value naming no variant gives the first). Audio thread, once per sample.
FxSettings smoothed_fx_settings(FxParams& fx);

}  // namespace drevolt
