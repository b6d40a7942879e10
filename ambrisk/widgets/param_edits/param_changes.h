#pragma once

#include <span>

#include "drevolt/params/fx/parameter_change.h"

namespace ambrisk {

// True at the first change whose target, landed on the parameter's grid (through a plain value and
// back), differs from the parameter's current normalized value by more than 0.0001; false for an
// empty list. The editor asks whether the current sound still equals a preset. Window thread.
bool param_changes_differ(std::span<const drevolt::ParameterChange> changes);

}  // namespace ambrisk
