#include "ambrisk/widgets/param_edits/param_changes.h"

#include <cmath>

namespace ambrisk {

namespace {

constexpr float kTolerance = 0.0001f;

}  // namespace

bool param_changes_differ(std::span<const drevolt::ParameterChange> changes) {
  for (const drevolt::ParameterChange& change : changes) {
    const framework::Parameter& parameter = change.ref.parameter();
    const float target = parameter.normalize(parameter.unnormalize(change.normalized));
    if (!(std::fabs(parameter.normalized() - target) <= kTolerance)) return true;
  }
  return false;
}

}  // namespace ambrisk
