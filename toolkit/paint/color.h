#pragma once

// Colours and the fills a quad can have.

#include <array>
#include <cstddef>
#include <variant>

namespace toolkit {

// Red, green, blue and alpha, each 0..1, not premultiplied.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  static constexpr Color transparent() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  // From 0..255 channels, as palettes are written.
  static constexpr Color rgb8(int r, int g, int b, float alpha = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, alpha};
  }
  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

  friend bool operator==(const Color&, const Color&) = default;
};

struct ColorStop {
  float offset = 0.0f;  // 0..1 along the gradient
  Color color;

  friend bool operator==(const ColorStop&, const ColorStop&) = default;
};

// A linear gradient across a quad. The angle is in radians: π runs from the top edge (offset 0) to the
// bottom edge (offset 1), π/2 from the left edge to the right edge; in general the gradient runs along
// (sin θ, −cos θ) over the rectangle's extent. Stops beyond the eighth are dropped by `add_stop`.
struct GradientFill {
  static constexpr std::size_t max_stops = 8;

  float angle = 0.0f;
  std::array<ColorStop, max_stops> stops{};
  std::size_t stop_count = 0;

  // Appends a stop; returns false (and changes nothing) when all eight are taken.
  constexpr bool add_stop(float offset, Color color) {
    if (stop_count == max_stops) return false;
    stops[stop_count++] = {offset, color};
    return true;
  }

  friend bool operator==(const GradientFill& a, const GradientFill& b) {
    if (a.angle != b.angle || a.stop_count != b.stop_count) return false;
    for (std::size_t i = 0; i < a.stop_count; ++i) {
      if (!(a.stops[i] == b.stops[i])) return false;
    }
    return true;
  }
};

// What fills a quad: one colour or a gradient.
using Background = std::variant<Color, GradientFill>;

}  // namespace toolkit
