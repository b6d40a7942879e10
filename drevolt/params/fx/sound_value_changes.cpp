/*
 * Turns single plain values into change entries, normalizing each through the parameter's own
 * range or taking its default.
 */
#include "drevolt/params/fx/sound_value_changes.h"

#include <cmath>

namespace drevolt {

ParameterChange sound_float_change(framework::FloatParameter& parameter, float plain) {
  // Tested before normalizing, since comparisons with a NaN are false and a clamp built on them
  // can let it through.
  if (std::isnan(plain)) return default_change(parameter);
  return {parameter, parameter.normalize(plain)};
}

ParameterChange int_change(framework::IntParameter& parameter, int32_t value) {
  return {parameter, parameter.range().normalize(value)};
}

ParameterChange bool_change(framework::BoolParameter& parameter, bool on) { return {parameter, on ? 1.0f : 0.0f}; }

ParameterChange enum_change(framework::EnumParameter& parameter, int32_t index) {
  return {parameter, parameter.normalize(static_cast<float>(index))};
}

ParameterChange default_change(framework::ParameterRef parameter) {
  return {parameter, parameter->default_normalized()};
}

}  // namespace drevolt
