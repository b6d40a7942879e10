#pragma once

// Zone: one labelled section of the keyboard shown by the zone bar: its note range, a label, and an
// optional underline colour and detail text. Pure values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/paint/color.h"

namespace ambrisk {

struct Zone {
  // The two notes in either order; no underline and no detail text.
  Zone(std::uint8_t a, std::uint8_t b, std::string_view label);

  std::optional<std::string> detail;
  std::string_view label;  // a static text
  std::optional<toolkit::Color> color;
  bool flag = false;  // shows the detail text in the accent colour
  std::uint8_t low = 0;
  std::uint8_t high = 0;
};

// "C2–B2": the low and the high note with their octaves, joined by an en dash.
std::string zone_range_text(const Zone& zone);

}  // namespace ambrisk
