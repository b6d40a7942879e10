#pragma once
#include <array>
#include <cstdint>

#include "drevolt/sound/enum_texts.h"

namespace drevolt {

// The two organ models; the variant index is what parameters and records store.
enum class OrganModel : uint8_t { Continental = 0, Compact = 1 };
// The Compact's bass section level.
enum class BassLevel : uint8_t { P = 0, Mf = 1, F = 2 };

template <>
struct EnumTexts<OrganModel> {
  static constexpr std::array<EnumText, 2> variants{{
      {"Continental", "continental", "Continental"},
      {"Compact", "compact", "Compact"},
  }};
};

template <>
struct EnumTexts<BassLevel> {
  static constexpr std::array<EnumText, 3> variants{{
      {"P", "p", "P"},
      {"Mf", "mf", "Mf"},
      {"F", "f", "F"},
  }};
};

}  // namespace drevolt
