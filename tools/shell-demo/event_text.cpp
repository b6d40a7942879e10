/*
 * Formats toolkit events as single lines of log text. event_text picks the wording by the event's
 * type and uses the small helpers for points, buttons, keys and modifier bits. Key names come from
 * two tables indexed by enumeration value, so tables and enumerations have to change together. An
 * event type without a wording gives an empty string, which tells the caller to log nothing.
 */
#include "tools/shell-demo/event_text.h"

#include <array>
#include <cstdio>
#include <type_traits>

namespace shell_demo {
namespace {

// In the order of the enumeration.
constexpr std::array physical_key_names = {
    "Unidentified", "KeyA", "KeyB", "KeyC", "KeyD", "KeyE", "KeyF", "KeyG", "KeyH", "KeyI", "KeyJ", "KeyK",
    "KeyL", "KeyM", "KeyN", "KeyO", "KeyP", "KeyQ", "KeyR", "KeyS", "KeyT", "KeyU", "KeyV", "KeyW", "KeyX",
    "KeyY", "KeyZ", "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8",
    "Digit9", "Backquote", "Minus", "Equal", "BracketLeft", "BracketRight", "Backslash", "Semicolon", "Quote",
    "Comma", "Period", "Slash", "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "ArrowUp",
    "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown", "ShiftLeft", "ShiftRight",
    "ControlLeft", "ControlRight", "AltLeft", "AltRight", "SuperLeft", "SuperRight", "F1", "F2", "F3", "F4",
    "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
// Breaks the build when a key is added before F12 without its name. It compares only the count, so
// two swapped names would still pass, and a key added after F12 would go unnoticed.
static_assert(physical_key_names.size() == static_cast<std::size_t>(toolkit::PhysicalKey::F12) + 1);

constexpr std::array named_key_names = {"None",      "Enter",   "Escape",    "Tab",       "Backspace",
                                        "Delete",    "Space",   "ArrowUp",   "ArrowDown", "ArrowLeft",
                                        "ArrowRight", "Home",   "End",       "PageUp",    "PageDown",
                                        "Shift",     "Control", "Alt",       "Super"};
// The same guard for the named keys, with Super as the last one.
static_assert(named_key_names.size() == static_cast<std::size_t>(toolkit::NamedKey::Super) + 1);

const char* button_name(toolkit::MouseButton button) {
  switch (button) {
    case toolkit::MouseButton::Left: return "left";
    case toolkit::MouseButton::Right: return "right";
    case toolkit::MouseButton::Middle: return "middle";
    case toolkit::MouseButton::Back: return "back";
    case toolkit::MouseButton::Forward: return "forward";
    default: return "other";
  }
}

// %g drops trailing zeros and keeps six significant digits: 12.5 and 40 give "12.5 40", while
// 1234.567 is shortened to 1234.57.
std::string point_text(toolkit::Point p) {
  char text[64];
  std::snprintf(text, sizeof(text), "%g %g", static_cast<double>(p.x), static_cast<double>(p.y));
  return text;
}

std::string hex(uint32_t bits) {
  // Room enough for any value: 32 bits take at most 8 digits, with "0x" and the closing zero 11
  // characters.
  char text[16];
  std::snprintf(text, sizeof(text), "0x%x", bits);
  return text;
}

// Named keys give their table name; None means that the key stands for a character, which is
// returned as it is.
std::string key_text(const toolkit::LogicalKey& key) {
  if (key.named != toolkit::NamedKey::None) return named_key_names[static_cast<std::size_t>(key.named)];
  return key.character;
}

}  // namespace

// The value is used as an index without a range check, so it must be one of the enumeration's keys
// up to F12.
const char* physical_key_name(toolkit::PhysicalKey key) {
  return physical_key_names[static_cast<std::size_t>(key)];
}

std::string event_text(const toolkit::Event& event) {
  return std::visit(
      [](const auto& e) -> std::string {
        using E = std::decay_t<decltype(e)>;
        // Each test is settled at compile time for one event type, so a branch may use members
        // that only its own type has, such as position here.
        if constexpr (std::is_same_v<E, toolkit::MouseMoved>) return "move " + point_text(e.position);
        if constexpr (std::is_same_v<E, toolkit::MouseEntered>) return "enter";
        if constexpr (std::is_same_v<E, toolkit::MouseLeft>) return "leave";
        if constexpr (std::is_same_v<E, toolkit::MousePressed>) return std::string("press ") + button_name(e.button);
        if constexpr (std::is_same_v<E, toolkit::MouseReleased>) return std::string("release ") + button_name(e.button);
        if constexpr (std::is_same_v<E, toolkit::WheelScrolled>) {
          return "wheel " + point_text({e.delta.x, e.delta.y});
        }
        if constexpr (std::is_same_v<E, toolkit::KeyPressed>) {
          // The typed text goes last, so spaces in it cannot be taken for the start of another
          // field. A line may read "key-press key=a physical=KeyA modifiers=0x0 repeat=0 text=a".
          return "key-press key=" + key_text(e.key) + " physical=" + physical_key_name(e.physical) +
                 " modifiers=" + hex(e.modifiers.bits) + " repeat=" + (e.repeat ? "1" : "0") + " text=" + e.text;
        }
        if constexpr (std::is_same_v<E, toolkit::KeyReleased>) {
          return std::string("key-release physical=") + physical_key_name(e.physical) +
                 " modifiers=" + hex(e.modifiers.bits);
        }
        if constexpr (std::is_same_v<E, toolkit::ModifiersChanged>) return "modifiers " + hex(e.modifiers.bits);
        if constexpr (std::is_same_v<E, toolkit::WindowUnfocused>) return "unfocused";
        if constexpr (std::is_same_v<E, toolkit::ChangeTick>) return "tick";
        if constexpr (std::is_same_v<E, toolkit::TimerTick>) return "timer";
        // Reached by the event types that no branch above names.
        return {};
      },
      event);
}

}  // namespace shell_demo
