#pragma once

// The vocabulary of layout: length rules, size limits and the laid-out box tree.

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "toolkit/geometry.h"

namespace toolkit {

// How a widget wants one axis sized. The kind numbers are stable (tests and descriptions show them).
struct LengthRule {
  enum class Kind : std::uint8_t { Fill = 0, FillPortion = 1, Shrink = 2, Fixed = 3 };

  Kind kind = Kind::Shrink;
  float value = 0.0f;  // the portion for FillPortion (Fill counts as portion 1), the length for Fixed

  static constexpr LengthRule fill() { return {Kind::Fill, 1.0f}; }
  static constexpr LengthRule fill_portion(std::uint16_t portion) {
    return {Kind::FillPortion, static_cast<float>(portion)};
  }
  static constexpr LengthRule shrink() { return {Kind::Shrink, 0.0f}; }
  static constexpr LengthRule fixed(float length) { return {Kind::Fixed, length}; }

  // Fill and FillPortion share out what is left; Shrink and Fixed take their own size first.
  constexpr bool fills() const { return kind == Kind::Fill || kind == Kind::FillPortion; }
  // The share of a filling rule (1 for Fill), 0 for the others.
  constexpr float portion() const { return kind == Kind::Fill ? 1.0f : kind == Kind::FillPortion ? value : 0.0f; }

  friend bool operator==(const LengthRule&, const LengthRule&) = default;
};

struct SizeRules {
  LengthRule width = LengthRule::shrink();
  LengthRule height = LengthRule::shrink();

  friend bool operator==(const SizeRules&, const SizeRules&) = default;
};

// The space a parent offers a child: the least and the most it may take. A maximum may be unbounded
// (infinity); a filling rule then falls back to the child's minimum or intrinsic size, never infinity.
struct SizeLimits {
  static constexpr float unbounded = std::numeric_limits<float>::infinity();

  Size min;
  Size max{unbounded, unbounded};

  static constexpr SizeLimits loose(Size max) { return {{0.0f, 0.0f}, max}; }
  static constexpr SizeLimits exact(Size size) { return {size, size}; }

  constexpr bool width_bounded() const { return max.width < unbounded; }
  constexpr bool height_bounded() const { return max.height < unbounded; }

  friend bool operator==(const SizeLimits&, const SizeLimits&) = default;
};

// A laid-out widget: its bounds and its children's boxes. `layout` returns boxes relative to the parent's
// top-left corner (a widget's own box at (0, 0), its parent moves it); the runtime turns the finished tree
// into window coordinates once, and every other operation (draw, events, cursor, popups) sees window
// coordinates.
struct LayoutBox {
  Rect bounds;
  std::vector<LayoutBox> children;

  LayoutBox moved_to(Point p) const& {
    LayoutBox box = *this;
    box.bounds = box.bounds.moved_to(p);
    return box;
  }
  LayoutBox moved_to(Point p) && {
    bounds = bounds.moved_to(p);
    return std::move(*this);
  }

  friend bool operator==(const LayoutBox&, const LayoutBox&) = default;
};

// The tree in window coordinates: every child offset by its parent's position, recursively.
LayoutBox to_window_coordinates(const LayoutBox& relative, Point parent_origin = {});

}  // namespace toolkit
