#pragma once

// The key layout shared by the on-screen keyboard and the zone bar: white keys of equal width across the
// bounds, black keys 0.6 of a white key wide and 0.62 of the height tall, each centred on the boundary
// between its white neighbours. Pure; computed per call, never stored.

#include <cstdint>
#include <optional>

#include "toolkit/geometry.h"

namespace ambrisk {

struct KeyboardGeometry {
  toolkit::Rect bounds;
  float white_width = 0.0f;
  float black_width = 0.0f;
  float black_height = 0.0f;
  std::uint8_t low = 0;
  std::uint8_t high = 0;
};

// Pitch classes 1, 3, 6, 8 and 10 are black.
bool is_black_note(int note);
// White keys among low..high inclusive (0 when high < low).
int white_key_count(int low, int high);

KeyboardGeometry keyboard_geometry(std::uint8_t low, std::uint8_t high, const toolkit::Rect& bounds);
// The note's key: full height for a white key, the black-key band from the top for a black one. Notes
// outside the range get the rectangle their position implies.
toolkit::Rect key_rect(const KeyboardGeometry& geometry, int note);
// The key under (x, y): black keys win in the black-key band, else the white key below; none outside the
// bounds (right and bottom edges exclusive).
std::optional<std::uint8_t> key_at(const KeyboardGeometry& geometry, float x, float y);

}  // namespace ambrisk
