#pragma once

// Keys and modifiers as keyboard events carry them.

#include <cstdint>
#include <string>

namespace toolkit {

// Modifier bits; the values are those the editor's filters test.
struct Modifiers {
  static constexpr std::uint32_t shift_bit = 0x4;
  static constexpr std::uint32_t ctrl_bit = 0x20;
  static constexpr std::uint32_t alt_bit = 0x100;

  std::uint32_t bits = 0;

  constexpr bool shift() const { return (bits & shift_bit) != 0; }
  constexpr bool ctrl() const { return (bits & ctrl_bit) != 0; }
  constexpr bool alt() const { return (bits & alt_bit) != 0; }

  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// Keys with a name rather than a character.
enum class NamedKey : std::uint8_t {
  None,  // the key produces a character instead
  Enter,
  Escape,
  Tab,
  Backspace,
  Delete,
  Space,
  ArrowUp,
  ArrowDown,
  ArrowLeft,
  ArrowRight,
  Home,
  End,
  PageUp,
  PageDown,
  Shift,
  Control,
  Alt,
  Super,
};

// The key as the current layout reads it: a named key, or the character it produces under the layout
// and the current modifiers ("a", or "A" with Shift). Note keys and shortcuts read the physical key.
struct LogicalKey {
  NamedKey named = NamedKey::None;
  std::string character;

  static LogicalKey of(NamedKey key) { return {key, {}}; }
  static LogicalKey of(std::string character) { return {NamedKey::None, std::move(character)}; }

  friend bool operator==(const LogicalKey&, const LogicalKey&) = default;
};

// The key's place on the keyboard, named by what it is on a US layout, whatever the active layout.
enum class PhysicalKey : std::uint8_t {
  Unidentified,
  KeyA, KeyB, KeyC, KeyD, KeyE, KeyF, KeyG, KeyH, KeyI, KeyJ, KeyK, KeyL, KeyM,
  KeyN, KeyO, KeyP, KeyQ, KeyR, KeyS, KeyT, KeyU, KeyV, KeyW, KeyX, KeyY, KeyZ,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Backquote, Minus, Equal, BracketLeft, BracketRight, Backslash, Semicolon, Quote, Comma, Period, Slash,
  Space, Enter, Escape, Tab, Backspace, Delete,
  ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Home, End, PageUp, PageDown,
  ShiftLeft, ShiftRight, ControlLeft, ControlRight, AltLeft, AltRight, SuperLeft, SuperRight,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

}  // namespace toolkit
