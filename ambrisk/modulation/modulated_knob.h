#pragma once

// The effect knob as the strip hands it back: decorated with the routes aimed at its target, inside a
// tip that lists them; or unchanged when none does. mod_slot_view wraps it for a panel. Window thread.

#include <cstdint>
#include <functional>
#include <utility>

#include "ambrisk/modulation/knob_modulation.h"
#include "ambrisk/modulation/mod_page_state.h"
#include "ambrisk/panels/effect_knob_hooks.h"
#include "ambrisk/widgets/knob/knob.h"
#include "drevolt/params/fx/fx_params.h"
#include "drevolt/params/matrix/mod_matrix_params.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

// The tip of a decorated knob: one line per route in slot order, then the hint naming the ring's route.
toolkit::Element<ModPageMessage> route_tip(const KnobDecoration& decoration);

toolkit::Element<ModPageMessage> modulated_knob(const ModPageState& state, drevolt::ModMatrixParams& matrix,
                                                const drevolt::FxParams& fx, std::uint8_t knob_index, Knob knob);

// The panels' knob decoration, over references that outlive it.
template <class Msg>
ModulatedKnob<Msg> mod_slot_view(const ModPageState& state, drevolt::ModMatrixParams& matrix,
                                 const drevolt::FxParams& fx, std::function<Msg(ModPageMessage)> map) {
  return [&state, &matrix, &fx, map = std::move(map)](std::uint8_t knob_index, Knob knob) {
    return modulated_knob(state, matrix, fx, knob_index, std::move(knob)).map(map);
  };
}

}  // namespace ambrisk
