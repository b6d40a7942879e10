/*
 * Keeps a variant as its index, carried as a float, and translates between that index and the two
 * parallel lists. Ids are matched exactly, display names loosely.
 */
#include "framework/params/enum_parameter.h"

#include <cassert>

#include "framework/params/text_number.h"

namespace framework {

// range_ takes its size from the member names_, which is declared earlier and so already filled;
// the argument of similar name is moved from by then.
EnumParameter::EnumParameter(std::string name, int32_t default_index, std::vector<std::string> names,
                             std::vector<std::string> ids, uint32_t flags)
    : Parameter(ParameterKind::Enum, std::move(name), "", flags),
      names_(std::move(names)),
      ids_(std::move(ids)),
      range_(0, static_cast<int32_t>(names_.size()) - 1) {
  assert(!names_.empty() && names_.size() == ids_.size());
  init_value(static_cast<float>(default_index));
}

std::optional<int32_t> EnumParameter::index_of_id(std::string_view id) const {
  for (size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

float EnumParameter::clamp_plain(float plain) const {
  return static_cast<float>(range_.nearest(plain));
}

std::string EnumParameter::value_text(float plain) const {
  // Clamping first keeps the subscript inside the list for a plain value out of range.
  return names_[static_cast<size_t>(clamp_plain(plain))];
}

std::optional<float> EnumParameter::parse_text(std::string_view text) const {
  const std::string_view wanted = trim(text);
  // If two names differ only in case, the lower index wins.
  for (size_t i = 0; i < names_.size(); ++i) {
    if (equals_ignoring_case(names_[i], wanted)) return static_cast<float>(i);
  }
  return std::nullopt;
}

}  // namespace framework
