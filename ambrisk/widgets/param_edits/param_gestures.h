#pragma once

// Gesture helpers the controls share. Each pushes ParamEdit messages into the shell of the event being
// handled; none writes a parameter. A Set is pushed only on a real change, so a pointer moving within
// one step of a stepped or integer parameter pushes nothing. Window thread.
//
// The float rule: the normalized value, clamped to 0..1, becomes a plain value through the range; with
// a step size s it snaps to round(plain / s) · s inside the range; it is pushed (as the normalized
// value of the snapped plain value) only when it differs from the current unmodulated plain value.

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "framework/params/enum_parameter.h"
#include "framework/params/float_parameter.h"
#include "framework/params/int_parameter.h"
#include "toolkit/runtime/event_shell.h"

namespace ambrisk {

using ParamShell = toolkit::EventShell<ParamEdit>;

// Set by the float rule.
void set_float_param(ParamShell& shell, framework::FloatParameter& parameter, float normalized);
// Set to the nearest integer of the range (halves away from zero) when it differs from the current one.
void set_int_param(ParamShell& shell, framework::IntParameter& parameter, float normalized);
// Set on a sync-division parameter when the division changes; values outside 1..12 count as off (0).
void set_sync_param(ParamShell& shell, framework::EnumParameter& parameter, float normalized);
// A whole gesture back to the default: Begin, Set when needed, End (both even without a Set).
void reset_float_param(ParamShell& shell, framework::FloatParameter& parameter);
void reset_sync_param(ParamShell& shell, framework::EnumParameter& parameter);

}  // namespace ambrisk
