#pragma once
#include <array>
#include <cassert>
#include <cstddef>
#include <string_view>

namespace drevolt {

// The compact notation the factory presets are written in.

// Six slider levels from a footage string such as "080008", one character per slider in slider
// order (16', 8', 4', IV, ~, M). Each level is the character's code minus that of '0'; nothing is
// rejected, so only "0" to "8" give levels in the sliders' range.
constexpr std::array<float, 6> parse_footage_digits(std::string_view digits) {
  assert(digits.size() == 6);
  std::array<float, 6> levels{};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    levels[i] = static_cast<float>(digits[i] - '0');
  }
  return levels;
}

// Count switches (seven voice tabs or five boosters) from a string such as ".1.1...": on exactly
// where the character is '1'; any other character ("." or "0" by habit) means off.
template <std::size_t Count>
constexpr std::array<bool, Count> parse_switch_flags(std::string_view flags) {
  assert(flags.size() == Count);
  std::array<bool, Count> switches{};
  for (std::size_t i = 0; i < Count; ++i) switches[i] = flags[i] == '1';
  return switches;
}

}  // namespace drevolt
