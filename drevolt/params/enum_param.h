#pragma once
// An EnumParameter over one of the enumerations with a text table.
#include <string>
#include <vector>

#include "drevolt/sound/enum_texts.h"
#include "framework/params/enum_parameter.h"

namespace drevolt {

// Variants in table order, the host seeing the display names and the state storing the ids.
template <TextEnum Enum>
framework::EnumParameter enum_param(std::string name, Enum default_value, uint32_t flags = 0) {
  std::vector<std::string> names;
  std::vector<std::string> ids;
  for (const EnumText& text : EnumTexts<Enum>::variants) {
    names.emplace_back(text.display_name);
    ids.emplace_back(text.id);
  }
  return framework::EnumParameter(std::move(name), static_cast<int32_t>(default_value), std::move(names),
                                  std::move(ids), flags);
}

}  // namespace drevolt
