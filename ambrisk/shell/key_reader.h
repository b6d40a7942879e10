#pragma once
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ambrisk/shell/x_connection.h"

namespace ambrisk {

// What a key code means under the current layout and modifiers.
struct KeyReading {
  xkb_keysym_t keysym = 0;
  std::string character;  // UTF-8 character of the key symbol under the modifiers held, empty for none
  std::string text;       // UTF-8 that the press types (control characters with Ctrl), empty for none
};

// The modifiers held, in the toolkit's bits.
namespace modifier_bits {
inline constexpr uint32_t shift = 0x4;
inline constexpr uint32_t ctrl = 0x20;
inline constexpr uint32_t alt = 0x100;
inline constexpr uint32_t logo = 0x800;
}  // namespace modifier_bits

// The keyboard as xkbcommon-x11 reads it for one connection: keymap and modifier state of the
// core keyboard, followed through the server's XKB state and keymap notifications (so a layout
// switched with setxkbmap applies at once). Also asks the server for detectable auto-repeat: a
// held key then gives repeated presses and one release, not release and press pairs.
class KeyReader {
 public:
  // Null with `reason` set when the server lacks XKB or the keymap cannot be read.
  static std::unique_ptr<KeyReader> open(const XConnection& x, std::string& reason);
  ~KeyReader();
  KeyReader(const KeyReader&) = delete;
  KeyReader& operator=(const KeyReader&) = delete;

  KeyReading read(xcb_keycode_t keycode) const;
  uint32_t modifiers() const;
  bool detectable_repeat() const { return detectable_repeat_; }
  // Takes in an XKB notification; false for any other event.
  bool take_xkb_event(const xcb_generic_event_t& event);

 private:
  explicit KeyReader(const XConnection& x) : x_(x) {}
  bool load_keymap();
  void select_notifications();
  void ask_detectable_repeat();

  const XConnection& x_;
  const framework::KeyboardLibrary& xkb() const { return x_.keyboard(); }
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int32_t device_ = -1;
  uint8_t first_xkb_event_ = 0;
  bool detectable_repeat_ = false;
};

}  // namespace ambrisk
