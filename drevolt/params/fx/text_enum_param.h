#pragma once
// An EnumParameter over an enumeration with an EnumTexts table, so the host's variant names and
// stable ids come from the one table the sound records use.
#include <string>
#include <vector>

#include "drevolt/sound/enum_texts.h"
#include "framework/enum_parameter.h"

namespace drevolt {

template <TextEnum Enum>
framework::EnumParameter text_enum_param(std::string name, Enum default_value, uint32_t flags = 0) {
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
