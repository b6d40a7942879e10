#pragma once

// The float rule shared by the float gesture helpers and the slider drag (see param_gestures.h).

#include <optional>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/params/float_parameter.h"
#include "toolkit/runtime/event_shell.h"

namespace ambrisk {

// The normalized value to push for `normalized`, or none when it lands on the current plain value.
std::optional<float> float_change(const framework::FloatParameter& parameter, float normalized);
// Pushes Set with float_change's value, if any.
void push_float_change(toolkit::EventShell<ParamEdit>& shell, framework::FloatParameter& parameter, float normalized);

}  // namespace ambrisk
