/*
 * Turns a host's key record into a press or a release event. The virtual key code is looked up
 * first and gives the physical key for both; a release adds only the modifiers, while a press also
 * gets its text and a logical key. No state is kept between calls.
 */
#include "ambrisk/plugin_editor/host_key_event.h"

#include <optional>
#include <string>

#include "ambrisk/plugin_editor/host_virtual_key.h"

namespace ambrisk {
namespace {

// The VST3 modifier bits: shift 1, alternate 2, command 4 (control under Linux), control 8.
toolkit::Modifiers modifiers_of(int16_t host_bits) {
  // Command and control share one bit here: 5 (1 + 4) gives shift and ctrl, and 12 (4 + 8) gives
  // ctrl alone.
  toolkit::Modifiers modifiers;
  if ((host_bits & 1) != 0) modifiers.bits |= toolkit::Modifiers::shift_bit;
  if ((host_bits & 2) != 0) modifiers.bits |= toolkit::Modifiers::alt_bit;
  if ((host_bits & (4 | 8)) != 0) modifiers.bits |= toolkit::Modifiers::ctrl_bit;
  return modifiers;
}

// Encodes one UTF-16 unit in one to three bytes: 0x41 stays 41, 0xE9 becomes C3 A9 and 0x20AC
// becomes E2 82 AC.
std::string utf8_of(char16_t c) {
  std::string text;
  if (c == 0 || (c >= 0xD800 && c <= 0xDFFF)) return text;  // none, or half a pair
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// Control characters (Enter, Backspace, Escape, Tab, Delete) type nothing.
bool types_text(const std::string& text) {
  // Without the cast, a lead byte such as C3 would be negative where char is signed and would
  // count as a control character.
  return !text.empty() && static_cast<unsigned char>(text[0]) >= 0x20 && text != "\x7f";
}

}  // namespace

toolkit::Event host_key_event(const framework::EditorKeyEvent& key) {
  const std::optional<HostVirtualKey> virtual_key = host_virtual_key(key.virtual_key);
  const toolkit::PhysicalKey physical = virtual_key ? virtual_key->physical : toolkit::PhysicalKey::Unidentified;
  if (!key.pressed) return toolkit::KeyReleased{.physical = physical, .modifiers = modifiers_of(key.modifiers)};
  toolkit::KeyPressed pressed;
  pressed.physical = physical;
  pressed.modifiers = modifiers_of(key.modifiers);
  std::string text = utf8_of(key.character);
  if (types_text(text)) pressed.text = text;
  // The name wins over the character: a space press has the key Space and still carries its text.
  // With neither a name nor text, the key keeps its default.
  if (virtual_key && virtual_key->named != toolkit::NamedKey::None) {
    pressed.key = toolkit::LogicalKey::of(virtual_key->named);
  } else if (!pressed.text.empty()) {
    pressed.key = toolkit::LogicalKey::of(std::move(text));
  }
  return pressed;
}

}  // namespace ambrisk
