/*
 * Works out what a modulated effect knob shows: the range its routes can move it through, their
 * colours, and its value at the moment. Both the range and the live value come from adding a
 * normalized offset to the parameter's current value. A knob that no route aims at gets neither a
 * decoration nor a live value.
 */
#include "ambrisk/modulation/knob_modulation.h"

#include <algorithm>

#include "ambrisk/modulation/mod_knob_index.h"
#include "ambrisk/panels/mod_source_color.h"
#include "drevolt/params/fx/fx_mod_targets.h"

namespace ambrisk {

namespace {

// The normalized value of the knob's parameter moved by a normalized offset.
float offset_value(const drevolt::FxParams& fx, std::uint8_t knob_index, float offset) {
  const framework::FloatParameter& parameter = drevolt::fx_target_parameter(fx, knob_index);
  // The offset is applied to the plain value, so the result is normalized again to fit the knob's
  // scale.
  return parameter.normalize(drevolt::modulated_fx_value(fx, knob_index, parameter.plain(), offset));
}

float live_offset(const ModPageState& state, std::uint8_t target) {
  // Without a target_values function the offset is 0, which leaves the live value unmodulated.
  return state.target_values ? state.target_values(target) : 0.0f;
}

// Lows and highs are summed separately, since the routes may reach their extremes together. Routes
// covering 0 to 0.5 and -0.25 to 0.25 give -0.25 to 0.75, and only these sums are applied to the
// parameter.
KnobModRange route_span(const drevolt::FxParams& fx, std::uint8_t knob_index, const std::vector<SlotRoute>& routes) {
  float lo = 0.0f;
  float hi = 0.0f;
  KnobModRange range;
  for (const SlotRoute& slot : routes) {
    const auto [route_lo, route_hi] = drevolt::route_range(slot.route);
    lo += route_lo;
    hi += route_hi;
    const toolkit::Color colour = mod_source_color(static_cast<drevolt::ModSource>(slot.route.source));
    // Routes that share a colour add it once, in order of first appearance.
    if (std::find(range.route_colours.begin(), range.route_colours.end(), colour) == range.route_colours.end()) {
      range.route_colours.push_back(colour);
    }
  }
  range.low = offset_value(fx, knob_index, lo);
  range.high = offset_value(fx, knob_index, hi);
  return range;
}

}  // namespace

std::optional<KnobDecoration> knob_decoration(const ModPageState& state, drevolt::ModMatrixParams& matrix,
                                              const drevolt::FxParams& fx, std::uint8_t knob_index) {
  if (!is_mod_knob(knob_index)) return std::nullopt;
  KnobDecoration decoration;
  decoration.target = knob_mod_target(knob_index);
  decoration.routes = routes_aiming_at(matrix, decoration.target);
  if (decoration.routes.empty()) return std::nullopt;
  decoration.range = route_span(fx, knob_index, decoration.routes);
  decoration.live_value = offset_value(fx, knob_index, live_offset(state, decoration.target));
  // The empty list has returned above, so front() is valid. The pointer leads into matrix, which
  // must outlive the decoration and any knob it is applied to.
  decoration.ring_param = &matrix.slots[decoration.routes.front().slot].amt;
  return decoration;
}

void apply_decoration(Knob& knob, const KnobDecoration& decoration) {
  knob.mod_range = decoration.range;
  knob.mod_value = decoration.live_value;
  knob.ring_param = decoration.ring_param;
}

std::optional<float> live_knob_value(const ModPageState& state, const drevolt::ModMatrixParams& matrix,
                                     const drevolt::FxParams& fx, std::uint8_t knob_index) {
  if (!is_mod_knob(knob_index)) return std::nullopt;
  const std::uint8_t target = knob_mod_target(knob_index);
  if (routes_aiming_at(matrix, target).empty()) return std::nullopt;
  return offset_value(fx, knob_index, live_offset(state, target));
}

LiveFxValue knob_modulation_closure(const ModPageState& state, const drevolt::FxParams& fx,
                                    const drevolt::ModMatrixParams& matrix) {
  // Capturing references makes each call read the values of that moment.
  return [&state, &fx, &matrix](std::uint8_t knob_index) { return live_knob_value(state, matrix, fx, knob_index); };
}

}  // namespace ambrisk
