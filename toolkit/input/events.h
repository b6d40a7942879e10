#pragma once

// Input and window events as the runtime delivers them. Positions are logical window coordinates.
//
// Delivery is broadcast: every widget gets every event together with the global cursor and tests its
// own bounds, so a drag that leaves a widget still sees the moves and the release. While a mouse button
// is held the shell grabs the pointer: the cursor stays known outside the window and the release is
// delivered wherever it happens, so every drag ends.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "toolkit/geometry.h"
#include "toolkit/input/keys.h"

namespace toolkit {

enum class MouseButton : std::uint8_t { Left, Right, Middle, Back, Forward, Other };

struct MouseMoved {
  Point position;
};
struct MouseEntered {};
struct MouseLeft {};
struct MousePressed {
  MouseButton button = MouseButton::Left;
};
struct MouseReleased {
  MouseButton button = MouseButton::Left;
};

// Wheel motion in lines (a notched wheel) or pixels (a touchpad). Positive y scrolls up (away from the
// user), positive x to the right.
struct ScrollDelta {
  enum class Unit : std::uint8_t { Lines, Pixels };
  Unit unit = Unit::Lines;
  float x = 0.0f;
  float y = 0.0f;

  friend bool operator==(const ScrollDelta&, const ScrollDelta&) = default;
};
struct WheelScrolled {
  ScrollDelta delta;
};

using FingerId = std::uint64_t;
struct FingerPressed {
  FingerId id = 0;
  Point position;
};
struct FingerMoved {
  FingerId id = 0;
  Point position;
};
struct FingerLifted {
  FingerId id = 0;
  Point position;
};
struct FingerLost {
  FingerId id = 0;
  Point position;
};

struct KeyPressed {
  LogicalKey key;
  PhysicalKey physical = PhysicalKey::Unidentified;
  Modifiers modifiers;
  bool repeat = false;  // an auto-repeat of a key already held
  std::string text;     // what the press types, empty for none
};
struct KeyReleased {
  PhysicalKey physical = PhysicalKey::Unidentified;
  Modifiers modifiers;
};
struct ModifiersChanged {
  Modifiers modifiers;
};

// The window's logical size changed.
struct WindowResized {
  Size size;
};
// The window lost the keyboard focus.
struct WindowUnfocused {};
// The shell's tick: raised once on a frame where the shell found a change outside the window (the
// audio side's changed flag), and for nothing else.
struct ChangeTick {};
// A deadline the runtime asked for (WindowProgram::next_deadline) has passed.
struct TimerTick {};

using Event = std::variant<MouseMoved, MouseEntered, MouseLeft, MousePressed, MouseReleased, WheelScrolled,
                           FingerPressed, FingerMoved, FingerLifted, FingerLost, KeyPressed, KeyReleased,
                           ModifiersChanged, WindowResized, WindowUnfocused, ChangeTick, TimerTick>;

// The pointer as widgets see it for one event: a position, or unavailable (outside the window with no
// button held, or hidden by an interactive popup above).
struct Cursor {
  std::optional<Point> position;

  static Cursor at(Point p) { return {p}; }
  static Cursor unavailable() { return {}; }
  bool available() const { return position.has_value(); }
  bool is_over(const Rect& bounds) const { return position && bounds.contains(*position); }

  friend bool operator==(const Cursor&, const Cursor&) = default;
};

}  // namespace toolkit
