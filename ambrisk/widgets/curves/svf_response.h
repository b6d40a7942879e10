#pragma once

// The magnitude of the FX filter, a second-order state-variable filter, at a frequency ratio. Pure.

#include "drevolt/params/fx/fx_enums.h"

namespace ambrisk {

// `ratio` is frequency / cutoff and `q` the filter's quality; 0 where the response is undefined.
float svf_response(drevolt::FxFilterMode mode, float ratio, float q);

}  // namespace ambrisk
