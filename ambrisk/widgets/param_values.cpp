#include "ambrisk/widgets/param_values.h"

#include "drevolt/safe_math.h"

namespace ambrisk {

float shown_normalized(const framework::Parameter& parameter) {
  return drevolt::safe_clamp(parameter.normalize(parameter.modulated_plain()), 0.0f, 1.0f);
}

std::string display_text(const framework::Parameter& parameter) {
  return parameter.value_text(parameter.modulated_plain()) + parameter.unit();
}

std::string display_text_at(const framework::Parameter& parameter, float normalized) {
  return parameter.value_text(parameter.unnormalize(normalized)) + parameter.unit();
}

}  // namespace ambrisk
