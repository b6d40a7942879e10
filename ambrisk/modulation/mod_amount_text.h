#pragma once

// The text of a route's amount: on a switch target (kind SWITCH_AMOUNT) the share of the source's travel
// at which the switch flips ("at 50%", or "never"), otherwise the signed amount ("+0.50").

#include <cstdint>
#include <string>

namespace ambrisk {

inline constexpr std::uint8_t PLAIN_AMOUNT = 0;
inline constexpr std::uint8_t SWITCH_AMOUNT = 3;

std::string format_mod_amount(std::uint8_t kind, float amount);

}  // namespace ambrisk
