/*
 * Carries out whole-value edits through the host and converts preset state between the parameters
 * and the editor.
 */
#include "src/editor/param_change_list.h"

#include "drevolt/presets/factory_preset.h"

namespace vornikel {

void apply_param_changes(framework::HostContext& host, std::vector<drevolt::ParameterChange>&& changes) {
  // Takes the entries into a local list first, so the loop doesn't depend on the caller's vector
  // during the host calls.
  const std::vector<drevolt::ParameterChange> list = std::move(changes);
  for (const drevolt::ParameterChange& change : list) {
    host.begin_gesture(change.ref);
    host.set_normalized(change.ref, change.normalized);
    host.end_gesture(change.ref);
  }
}

void mark_preset_applied(VornikelParams& params) { params.preset_applied.store(1); }

uint8_t current_preset_index(const VornikelParams& params) {
  const int32_t preset = params.preset.value();
  // The range test comes before the narrowing, so an out-of-range value can't wrap into another
  // preset's number.
  return preset >= 1 && preset < drevolt::FactoryPreset::count ? static_cast<uint8_t>(preset) : 0;
}

}  // namespace vornikel
