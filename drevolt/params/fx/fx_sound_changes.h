#pragma once
// The effect part of applying a sound to the parameters.
#include <vector>

#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/fx/parameter_change.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "drevolt/sound/fx_settings.h"

namespace drevolt {

// Appends 70 changes: the 58 values of `sound_fx` in the record's field order; the eight "on"
// switches (filter, distortion, chorus, flanger, delay, reverb, EQ, rotary), each on when the
// sound's mix for the effect is above 0 or a route of `matrix` drives the effect; then what a
// sound does not carry, back to its default: the eight order slots, the chorus, flanger and
// delay sync selections and the reverb pre-delay. Reads `fx` and `matrix`, changes neither;
// editor thread (it allocates).
void append_fx_sound_changes(std::vector<ParameterChange>& changes, const FxSettings& sound_fx, FxParams& fx,
                             const ModMatrixParams& matrix);

}  // namespace drevolt
