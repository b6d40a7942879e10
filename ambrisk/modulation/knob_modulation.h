#pragma once

// How the routes aimed at an effect knob decorate it: the range they cover, the live modulated value
// and the amount of the first route on the ring; and the live value alone, for the panels' visuals.
// Window thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "ambrisk/modulation/mod_page_state.h"
#include "ambrisk/modulation/slot_routes.h"
#include "ambrisk/panels/effect_knob_hooks.h"
#include "ambrisk/widgets/knob/knob.h"
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_matrix_params.h"

namespace ambrisk {

struct KnobDecoration {
  std::uint8_t target = 0;  // ModTarget value
  std::vector<SlotRoute> routes;  // slot order; never empty
  KnobModRange range;
  float live_value = 0.0f;  // normalized
  framework::FloatParameter* ring_param = nullptr;  // the first route's amount
};

// None for an index outside 0..22 or a target no route aims at.
std::optional<KnobDecoration> knob_decoration(const ModPageState& state, drevolt::ModMatrixParams& matrix,
                                              const drevolt::FxParams& fx, std::uint8_t knob_index);
void apply_decoration(Knob& knob, const KnobDecoration& decoration);

// The target's live modulated normalized value; none as for knob_decoration.
std::optional<float> live_knob_value(const ModPageState& state, const drevolt::ModMatrixParams& matrix,
                                     const drevolt::FxParams& fx, std::uint8_t knob_index);
// live_knob_value over references that outlive the closure.
LiveFxValue knob_modulation_closure(const ModPageState& state, const drevolt::FxParams& fx,
                                    const drevolt::ModMatrixParams& matrix);

}  // namespace ambrisk
