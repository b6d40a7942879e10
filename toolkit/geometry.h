#pragma once

// Plane geometry of the toolkit. Every length is in logical pixels (the window's scale factor is applied
// once, in the painter); x grows to the right, y grows downwards.

#include <algorithm>
#include <numbers>

namespace toolkit {

// A full turn in radians, for arcs and angles: 2 * pi as a float (doubling is exact).
inline constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Point {
  float x = 0.0f;
  float y = 0.0f;

  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  friend bool operator==(const Size&, const Size&) = default;
};

// Space kept free inside a box, one amount per side.
struct Padding {
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float left = 0.0f;

  static constexpr Padding all(float amount) { return {amount, amount, amount, amount}; }
  static constexpr Padding symmetric(float vertical, float horizontal) {
    return {vertical, horizontal, vertical, horizontal};
  }
  constexpr float horizontal() const { return left + right; }
  constexpr float vertical() const { return top + bottom; }

  friend bool operator==(const Padding&, const Padding&) = default;
};

// An axis-aligned rectangle: its top-left corner and its extent.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Point position() const { return {x, y}; }
  constexpr Size size() const { return {width, height}; }
  constexpr Point center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr float right() const { return x + width; }
  constexpr float bottom() const { return y + height; }

  // Half-open on the far edges, so two rectangles side by side never both contain a point.
  constexpr bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  // Shrunk by the padding; never narrower or lower than zero.
  constexpr Rect inset(const Padding& p) const {
    return {x + p.left, y + p.top, std::max(0.0f, width - p.horizontal()), std::max(0.0f, height - p.vertical())};
  }
  constexpr Rect inset(float amount) const { return inset(Padding::all(amount)); }
  // Grown by the amount on every side.
  constexpr Rect grown(float amount) const {
    return {x - amount, y - amount, width + 2.0f * amount, height + 2.0f * amount};
  }
  constexpr Rect moved_to(Point p) const { return {p.x, p.y, width, height}; }
  constexpr Rect translated(float dx, float dy) const { return {x + dx, y + dy, width, height}; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace toolkit
