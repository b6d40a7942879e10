#pragma once

// The keyboard's press, slide and release rules over its private state. The rules decide which notes to
// release and press; the widget turns them into messages. A release always goes out before a press, so
// the note that was held is let go before the next one sounds. Window thread.

#include <cstdint>
#include <optional>

#include "ambrisk/widgets/keyboard/keyboard_geometry.h"
#include "toolkit/input/events.h"

namespace ambrisk {

// Kept in the widget's state node across view rebuilds; zero at creation.
struct KeyboardState {
  bool pressed = false;
  std::uint8_t pressed_note = 0;
  bool hovered = false;
  std::uint8_t hovered_note = 0;
  friend bool operator==(const KeyboardState&, const KeyboardState&) = default;
};

// What one event asks of the keyboard, in this order: release a note, then press one.
struct KeyboardResponse {
  std::optional<std::uint8_t> release;
  std::optional<std::uint8_t> press;
  bool capture = false;
  bool redraw = false;
};

// A moved cursor slides the pressed note to the key under it and tracks the hover; a left press or a
// finger over a key presses it (first releasing a note still held by the other pointer); a left release
// or a lifted or lost finger releases the pressed note wherever the pointer is. Finger moves do not slide.
KeyboardResponse keyboard_event(KeyboardState& state, const KeyboardGeometry& geometry, const toolkit::Event& event,
                                const toolkit::Cursor& cursor);

}  // namespace ambrisk
