/*
 * Three steps append to one list owned by the caller: a walk over the field pairing that picks a
 * conversion by field type, a pass over tables indexed by FxKind that derives the on switches, and
 * resets for parameters the record has no field for. The matrix is read as it stands at the call,
 * so routes that should count must already be in it.
 */
#include "drevolt/params/fx/fx_sound_changes.h"

#include <array>
#include <type_traits>

#include "drevolt/params/fx/fx_settings_fields.h"
#include "drevolt/params/fx/route_driven_effects.h"
#include "drevolt/params/fx/sound_value_changes.h"

namespace drevolt {

namespace {

// Uses the same field walk as FxParams::settings, so a pair added there is both read and applied,
// with no second list to keep in step.
void append_values(std::vector<ParameterChange>& changes, const FxSettings& sound_fx, FxParams& fx) {
  for_each_fx_field(fx, [&](auto field, auto& parameter) {
    const auto value = sound_fx.*field;
    using Value = std::remove_const_t<decltype(value)>;
    if constexpr (std::is_same_v<Value, float>) {
      changes.push_back(sound_float_change(parameter, value));
    } else if constexpr (std::is_same_v<Value, bool>) {
      changes.push_back(bool_change(parameter, value));
    } else if constexpr (std::is_same_v<Value, uint8_t>) {
      changes.push_back(int_change(parameter, value));
    } else {
      changes.push_back(enum_change(parameter, static_cast<int32_t>(value)));
    }
  });
}

void append_on_switches(std::vector<ParameterChange>& changes, const FxSettings& sound_fx, FxParams& fx,
                        const ModMatrixParams& matrix) {
  // By FxKind value; a NaN mix is not above 0.
  const std::array<float, 8> mixes = {sound_fx.fxfilter_mix,  sound_fx.dist_mix,    sound_fx.chorus_mix,
                                      sound_fx.flanger_mix,   sound_fx.delay_mix,   sound_fx.reverb_mix,
                                      sound_fx.eq_mix,        sound_fx.rotary_mix};
  // Mixes, switches and driven flags share one index, so their orders must match: entry 4 is the
  // delay in all three. Reordering one alone would switch the wrong effect.
  const std::array<framework::BoolParameter*, 8> switches = {&fx.filter.on, &fx.dist.on,   &fx.chorus.on,
                                                             &fx.flanger.on, &fx.delay.on, &fx.reverb.on,
                                                             &fx.eq.on,     &fx.rotary.on};
  const std::array<bool, 8> driven = effects_driven_by_routes(matrix);
  for (size_t effect = 0; effect < switches.size(); ++effect) {
    // With a reverb mix of 0 and an active route on target 20, driven[5] is true and the reverb is
    // still switched on.
    changes.push_back(bool_change(*switches[effect], mixes[effect] > 0.0f || driven[effect]));
  }
}

// A sync default outside the divisions counts as off.
ParameterChange sync_default_change(framework::EnumParameter& sync) {
  const auto division = static_cast<int32_t>(sync.default_plain());
  // Index 0 is off and 1 to 12 are the divisions, so 12 is kept and 13 becomes 0.
  return enum_change(sync, division >= 1 && division <= 12 ? division : 0);
}

// Without these entries the parameters would keep whatever the previous sound or the user had left
// in them.
void append_defaults(std::vector<ParameterChange>& changes, FxParams& fx) {
  for (FxOrderSlot& slot : fx.fx_order) changes.push_back(default_change(slot.kind));
  for (framework::EnumParameter* sync : {&fx.chorus.sync, &fx.flanger.sync, &fx.delay.sync}) {
    changes.push_back(sync_default_change(*sync));
  }
  changes.push_back(default_change(fx.reverb.pre));
}

}  // namespace

void append_fx_sound_changes(std::vector<ParameterChange>& changes, const FxSettings& sound_fx, FxParams& fx,
                             const ModMatrixParams& matrix) {
  append_values(changes, sound_fx, fx);
  append_on_switches(changes, sound_fx, fx, matrix);
  append_defaults(changes, fx);
}

}  // namespace drevolt
