/*
 * Stores a switch as plain 1 or 0 and reads typed text back by word only, so "on" gives 1 while
 * "1" gives no value.
 */
#include "framework/params/bool_parameter.h"

#include "framework/params/text_number.h"

namespace framework {

BoolParameter::BoolParameter(std::string name, bool default_value, uint32_t flags)
    : Parameter(ParameterKind::Bool, std::move(name), "", flags) {
  init_value(default_value ? 1.0f : 0.0f);
}

std::optional<float> BoolParameter::parse_text(std::string_view text) const {
  const std::string_view word = trim(text);
  if (equals_ignoring_case(word, "on")) return 1.0f;
  if (equals_ignoring_case(word, "off")) return 0.0f;
  return std::nullopt;
}

}  // namespace framework
