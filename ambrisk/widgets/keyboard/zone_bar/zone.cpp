/*
 * Builds a zone with its two notes sorted, so that low <= high at construction, and formats that
 * range; a one-note zone still names both ends.
 */
#include "ambrisk/widgets/keyboard/zone_bar/zone.h"

#include <algorithm>

#include "ambrisk/widgets/keyboard/note_names.h"

namespace ambrisk {

Zone::Zone(std::uint8_t a, std::uint8_t b, std::string_view label)
    : label(label), low(std::min(a, b)), high(std::max(a, b)) {}

std::string zone_range_text(const Zone& zone) {
  return note_name_with_octave(zone.low) + "\u2013" + note_name_with_octave(zone.high);
}

}  // namespace ambrisk
