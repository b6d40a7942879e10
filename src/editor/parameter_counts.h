#pragma once
// The change counts of the parameter groups: every parameter the preset's modified mark compares
// belongs to one of them, so while none of the counts moved, none of those values did. (The hold
// pedal belongs to none; the editor reads it apart.)
#include <cstdint>

#include "src/params/vornikel_params.h"

namespace vornikel {

struct ParameterCounts {
  uint32_t organ = 0;
  uint32_t fx = 0;
  uint32_t matrix = 0;

  friend bool operator==(const ParameterCounts&, const ParameterCounts&) = default;
};

// Read before the values they vouch for: a change made after this read moves a count again.
inline ParameterCounts parameter_counts(const VornikelParams& params) {
  return {params.organ_changes.count(), params.fx.changes.count(), params.matrix.changes.count()};
}

}  // namespace vornikel
