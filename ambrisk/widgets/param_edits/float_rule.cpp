#include "ambrisk/widgets/param_edits/float_rule.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace ambrisk {

std::optional<float> float_change(const framework::FloatParameter& parameter, float normalized) {
  const framework::ValueRange& range = parameter.range();
  float plain = range.unnormalize(drevolt::safe_clamp(normalized, 0.0f, 1.0f));
  const float step = parameter.step();
  if (step > 0.0f) plain = range.clamp(std::round(plain / step) * step);
  if (plain == parameter.plain()) return std::nullopt;
  return parameter.normalize(plain);
}

void push_float_change(toolkit::EventShell<ParamEdit>& shell, framework::FloatParameter& parameter, float normalized) {
  if (const std::optional<float> value = float_change(parameter, normalized)) {
    shell.publish(ParamEdit::set(parameter, *value));
  }
}

}  // namespace ambrisk
