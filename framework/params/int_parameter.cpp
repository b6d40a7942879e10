/*
 * Keeps a whole number in the base's float cells; clamping, normalizing and text all go through
 * the range's nearest, so they agree on the same integer.
 */
#include "framework/params/int_parameter.h"

#include "framework/params/text_number.h"

namespace framework {

IntParameter::IntParameter(std::string name, int32_t default_value, IntRange range, uint32_t flags)
    : Parameter(ParameterKind::Int, std::move(name), "", flags), range_(range) {
  init_value(static_cast<float>(default_value));
}

float IntParameter::clamp_plain(float plain) const {
  return static_cast<float>(range_.nearest(plain));
}

float IntParameter::normalize(float plain) const {
  return range_.normalize(range_.nearest(plain));
}

std::string IntParameter::value_text(float plain) const {
  return std::to_string(range_.nearest(plain));
}

std::optional<float> IntParameter::parse_text(std::string_view text) const {
  const std::optional<double> number = parse_decimal(text);
  if (!number) return std::nullopt;
  // With a range of 0 to 10, "3.7" becomes 4 and "25" becomes 10.
  return static_cast<float>(range_.nearest(*number));
}

}  // namespace framework
