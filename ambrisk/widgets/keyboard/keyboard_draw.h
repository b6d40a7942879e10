#pragma once

// Draws the on-screen keyboard: well, white keys, top shade, black keys, labels and the letter range
// bar. A key is lit while its held flag is set or while the state's press names it. Window thread.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "ambrisk/widgets/keyboard/keyboard_input.h"
#include "toolkit/paint/painter.h"

namespace ambrisk {

// A character shown on a key (a computer-keyboard letter).
struct KeyLabel {
  std::uint8_t note = 0;
  char32_t character = 0;
};

using HeldNoteFlags = std::array<bool, 128>;

struct KeyboardLook {
  const HeldNoteFlags& held;
  std::span<const KeyLabel> labels;
  toolkit::Color accent;
  bool reverse_keys = false;
};

// The character as UTF-8 (an invalid scalar value gives U+FFFD).
std::string key_label_text(char32_t character);
// Labels need a strip at least 44 high with white keys at least 15 wide.
bool keyboard_shows_labels(const KeyboardGeometry& geometry);

void draw_keyboard(toolkit::Painter& painter, const KeyboardGeometry& geometry, const KeyboardLook& look,
                   const KeyboardState& state, std::optional<std::uint8_t> hovered);

}  // namespace ambrisk
