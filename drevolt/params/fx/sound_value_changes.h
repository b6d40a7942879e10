#pragma once
// The change that gives one parameter a value of a sound record. Whatever the record holds, the
// normalized value is finite and within 0 to 1, since the editor hands it on to the host.
// Pure; any thread.
#include <cstdint>

#include "drevolt/params/fx/parameter_change.h"

namespace drevolt {

// Through the parameter's range, clamped first, so an infinity gives the nearer end. A NaN (a
// pasted text may say "nan") has no place in the range and gives the parameter's default.
ParameterChange sound_float_change(framework::FloatParameter& parameter, float plain);
// (value - min) / (max - min) of the integer range, clamped to 0 to 1.
ParameterChange int_change(framework::IntParameter& parameter, int32_t value);
ParameterChange bool_change(framework::BoolParameter& parameter, bool on);
// The variant index's place among the variants, clamped to them.
ParameterChange enum_change(framework::EnumParameter& parameter, int32_t index);
// The parameter's own default, whatever its kind.
ParameterChange default_change(framework::ParameterRef parameter);

}  // namespace drevolt
