#pragma once

// The names the strip shows for sources and targets.

#include <cstdint>
#include <string_view>

#include "drevolt/params/matrix/mod_enums.h"

namespace ambrisk {

inline std::string_view mod_source_name(std::uint8_t source) {
  return drevolt::enum_text(static_cast<drevolt::ModSource>(source)).name;
}
inline std::string_view mod_target_name(std::uint8_t target) {
  return drevolt::enum_text(static_cast<drevolt::ModTarget>(target)).name;
}
// Rotary Speed and Rotary Brake switch; their amounts read as where the switch flips.
inline std::uint8_t amount_kind(std::uint8_t target) { return target == 1 || target == 2 ? 3 : 0; }

}  // namespace ambrisk
