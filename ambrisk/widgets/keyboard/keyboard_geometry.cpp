/*
 * Turns notes into key rectangles and points back into notes. keyboard_geometry derives the key
 * sizes from the number of white keys in the range, and key_rect places a note by counting
 * white-key steps from the low note. key_at searches those same rectangles, so a change to
 * key_rect moves the hit areas too.
 */
#include "ambrisk/widgets/keyboard/keyboard_geometry.h"

#include <array>

namespace ambrisk {

namespace {

constexpr unsigned kBlackPitchClasses = 0b10101001010;
// C D E F G A B at 0..6; a black key takes the position of the white key to its right.
constexpr std::array<int, 12> kClassPosition{0, 1, 1, 2, 2, 3, 4, 4, 5, 5, 6, 6};

// The second modulo keeps negative notes in 0..11: -1 gives 11, and octave then gives -1 by an
// exact division.
int pitch_class(int note) { return ((note % 12) + 12) % 12; }
int octave(int note) { return (note - pitch_class(note)) / 12; }
int key_position(int note) { return 7 * octave(note) + kClassPosition[static_cast<std::size_t>(pitch_class(note))]; }

bool holds_x(const toolkit::Rect& rect, float x) { return x >= rect.x && x < rect.right(); }

}  // namespace

bool is_black_note(int note) { return ((kBlackPitchClasses >> pitch_class(note)) & 1u) != 0; }

int white_key_count(int low, int high) {
  int count = 0;
  for (int note = low; note <= high; ++note) count += is_black_note(note) ? 0 : 1;
  return count;
}

KeyboardGeometry keyboard_geometry(std::uint8_t low, std::uint8_t high, const toolkit::Rect& bounds) {
  const int whites = white_key_count(low, high);
  KeyboardGeometry geometry;
  geometry.bounds = bounds;
  // A range of black notes only, such as 61..61, has no white key; dividing by 1 avoids a division
  // by zero.
  geometry.white_width = bounds.width / static_cast<float>(whites == 0 ? 1 : whites);
  geometry.black_width = 0.6f * geometry.white_width;
  geometry.black_height = 0.62f * bounds.height;
  geometry.low = low;
  geometry.high = high;
  return geometry;
}

toolkit::Rect key_rect(const KeyboardGeometry& geometry, int note) {
  const toolkit::Rect& b = geometry.bounds;
  // With low 60 and white keys 20 wide, note 61 is one step along at x 20; its width of 12 is
  // centred there, covering 14 to 26. A black low note is centred on the left edge, so half of it
  // lies outside the bounds.
  const float x = b.x + static_cast<float>(key_position(note) - key_position(geometry.low)) * geometry.white_width;
  if (is_black_note(note)) return {x - 0.5f * geometry.black_width, b.y, geometry.black_width, geometry.black_height};
  return {x, b.y, geometry.white_width, b.height};
}

std::optional<std::uint8_t> key_at(const KeyboardGeometry& geometry, float x, float y) {
  if (!geometry.bounds.contains({x, y})) return std::nullopt;
  const int low = geometry.low;
  const int high = geometry.high;
  if (y < geometry.bounds.y + geometry.black_height) {
    for (int note = low; note <= high; ++note) {
      if (is_black_note(note) && holds_x(key_rect(geometry, note), x)) return static_cast<std::uint8_t>(note);
    }
  }
  for (int note = low; note <= high; ++note) {
    if (!is_black_note(note) && holds_x(key_rect(geometry, note), x)) return static_cast<std::uint8_t>(note);
  }
  // Reached when no key covers the point, for instance beside the lone key of a range holding just
  // one black note.
  return std::nullopt;
}

}  // namespace ambrisk
