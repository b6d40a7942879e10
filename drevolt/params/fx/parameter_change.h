#pragma once
#include "framework/params/parameter_ref.h"

namespace drevolt {

// One entry of a change list: the editor applies it as one begin, set normalized, end gesture.
struct ParameterChange {
  framework::ParameterRef ref;
  float normalized;
};

// The change that sets `parameter` to `plain`, normalized through its range (clamped first).
inline ParameterChange float_param_change(framework::FloatParameter& parameter, float plain) {
  return {parameter, parameter.normalize(plain)};
}

}  // namespace drevolt
