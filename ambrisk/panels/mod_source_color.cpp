/*
 * Looks up a source's colour in a fixed table indexed by the enumeration's numeric value.
 */
#include "ambrisk/panels/mod_source_color.h"

#include <array>
#include <cstddef>

#include "ambrisk/widgets/looks/palette.h"

namespace ambrisk {

namespace {

// The order must follow ModSource, as nothing else ties a colour to its source: value 2 gives
// ACCENT_PINK. A new source needs its entry at the same position.
constexpr std::array<toolkit::Color, 13> kSourceColors = {
    ACCENT,                              // Env 1
    ACCENT_CYAN,                         // Env 2
    ACCENT_PINK,                         // LFO 1
    ACCENT_GREEN,                        // LFO 2
    ACCENT_BLUE,                         // Velocity
    ACCENT_TEAL,                         // Key track
    toolkit::Color::rgb8(230, 196, 74),  // Mod wheel
    toolkit::Color::rgb8(169, 139, 232), // Pitch bend
    toolkit::Color::rgb8(232, 105, 122), // Aftertouch
    toolkit::Color::rgb8(176, 182, 190), // Random
    toolkit::Color::rgb8(199, 210, 107), // Breath
    toolkit::Color::rgb8(127, 214, 176), // Pedal
    toolkit::Color::rgb8(63, 168, 134),  // Pedal latch
};

}  // namespace

toolkit::Color mod_source_color(drevolt::ModSource source) {
  const auto index = static_cast<std::size_t>(source);
  // Values of 13 and above take the last colour instead of reading past the table.
  return index < kSourceColors.size() ? kSourceColors[index] : kSourceColors.back();
}

}  // namespace ambrisk
