#pragma once
// Whole-value changes of the editor (a preset load, a paste, a model switch): each one a complete
// host gesture.
#include <cstdint>
#include <vector>

#include "drevolt/params/fx/parameter_change.h"
#include "framework/editor/host_context.h"
#include "src/params/vornikel_params.h"

namespace vornikel {

// For each entry in order: begin, set the entry's value, end, on its parameter. Consumes the list.
void apply_param_changes(framework::HostContext& host, std::vector<drevolt::ParameterChange>&& changes);

// Tells the audio side that a preset or a pasted sound was just applied.
void mark_preset_applied(VornikelParams& params);

// The Preset parameter's value when it names a preset 1..50, else 0 ("Init").
uint8_t current_preset_index(const VornikelParams& params);

}  // namespace vornikel
