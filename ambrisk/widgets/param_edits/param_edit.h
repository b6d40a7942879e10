#pragma once

// ParamEdit: one step of a host gesture, the message every control pushes instead of writing a
// parameter. The editor's update applies it through the host context. A plain value: it refers to a
// parameter of the shared set without owning it.

#include <cstdint>

#include "framework/editor/host_context.h"
#include "framework/params/parameter_ref.h"

namespace ambrisk {

struct ParamEdit {
  enum Kind : std::uint32_t { Begin = 0, Set = 1, End = 2, SetWithGesture = 3 };

  Kind kind;
  float value;  // normalized 0..1 for Set and SetWithGesture, 0 otherwise
  framework::ParameterRef parameter;

  static ParamEdit begin(framework::ParameterRef parameter) { return {Begin, 0.0f, parameter}; }
  static ParamEdit set(framework::ParameterRef parameter, float normalized) { return {Set, normalized, parameter}; }
  static ParamEdit end(framework::ParameterRef parameter) { return {End, 0.0f, parameter}; }
  // A whole gesture in one message: begin, set, end.
  static ParamEdit set_with_gesture(framework::ParameterRef parameter, float normalized) {
    return {SetWithGesture, normalized, parameter};
  }

  friend bool operator==(const ParamEdit&, const ParamEdit&) = default;
};

// Drives the host gesture step the edit names. Window thread.
void apply_param_edit(framework::HostContext& host, const ParamEdit& edit);

}  // namespace ambrisk
