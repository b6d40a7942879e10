#pragma once

// Style records: what a style closure returns for a container, a button or a pick list. Every field a
// closure leaves alone is empty: no text colour, no background, a transparent zero-width border with
// radius 0, a transparent shadow with zero offset and blur.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "toolkit/paint/color.h"

namespace toolkit {

// The theme argument of every style closure. The editor has one fixed look, so it carries nothing; it
// exists so closures keep the (theme, status) shape the widgets call.
struct Theme {};

// Corner radii in the order top-left, top-right, bottom-right, bottom-left.
using CornerRadii = std::array<float, 4>;

struct Border {
  Color color = Color::transparent();
  float width = 0.0f;
  CornerRadii radii{0.0f, 0.0f, 0.0f, 0.0f};

  static Border rounded(float radius) { return {Color::transparent(), 0.0f, {radius, radius, radius, radius}}; }

  friend bool operator==(const Border&, const Border&) = default;
};

// A drop shadow under a quad: its colour, offset and blur radius.
struct Shadow {
  Color color = Color::transparent();
  float offset_x = 0.0f;
  float offset_y = 0.0f;
  float blur_radius = 0.0f;

  friend bool operator==(const Shadow&, const Shadow&) = default;
};

struct BoxLook {
  std::optional<Color> text_color;  // inherited by the content's text where present
  std::optional<Background> background;
  Border border;
  Shadow shadow;

  friend bool operator==(const BoxLook&, const BoxLook&) = default;
};

enum class ControlStatus : std::uint8_t { Active = 0, Hovered = 1, Pressed = 2, Disabled = 3 };

struct ButtonLook {
  std::optional<Background> background;
  Color text_color = Color::black();
  Border border;
  Shadow shadow;

  friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

enum class PickListStatus : std::uint8_t { Idle = 0, Hovered = 1, Open = 2 };

// The drop-down list of a pick list.
struct MenuListLook {
  Background background = Color::transparent();
  Background hovered_row_background = Color::transparent();
  Border border;
  Color row_text_color = Color::black();
  Color hovered_row_text_color = Color::black();
  Shadow shadow;

  friend bool operator==(const MenuListLook&, const MenuListLook&) = default;
};

// The field of a pick list (the closed control).
struct MenuFieldLook {
  Background background = Color::transparent();
  Color text_color = Color::black();
  Color placeholder_color = Color::black();
  Color arrow_color = Color::black();
  Border border;

  friend bool operator==(const MenuFieldLook&, const MenuFieldLook&) = default;
};

struct MenuLook {
  MenuListLook list;
  MenuFieldLook field;

  friend bool operator==(const MenuLook&, const MenuLook&) = default;
};

// A text input's status: focused wins over hovered; an input that publishes no edits is disabled.
enum class TextInputStatus : std::uint8_t { Active = 0, Hovered = 1, Focused = 2, Disabled = 3 };

struct TextInputLook {
  Background background = Color::transparent();
  Border border;
  Color icon_color = Color::black();
  Color placeholder_color = Color::black();
  Color value_color = Color::black();
  Color selection_color = Color::black().with_alpha(0.3f);

  friend bool operator==(const TextInputLook&, const TextInputLook&) = default;
};

// The scroll bar of a scrollable: its rail and its thumb (Hovered while the pointer is over the thumb,
// Pressed while it is dragged).
struct ScrollbarLook {
  Background rail = Color::transparent();
  Background thumb = Color::white().with_alpha(0.25f);
  Border thumb_border = Border::rounded(3.0f);

  friend bool operator==(const ScrollbarLook&, const ScrollbarLook&) = default;
};

// Style closures: called by the widget on every draw with the theme (ignored) and, where the control has
// one, its current status. They must be pure functions of what they captured and their arguments.
using BoxStyle = std::function<BoxLook(const Theme&)>;
using ButtonStyle = std::function<ButtonLook(const Theme&, ControlStatus)>;
using MenuListStyle = std::function<MenuListLook(const Theme&)>;
using MenuFieldStyle = std::function<MenuFieldLook(const Theme&, PickListStatus)>;
using TextInputStyle = std::function<TextInputLook(const Theme&, TextInputStatus)>;
using ScrollbarStyle = std::function<ScrollbarLook(const Theme&, ControlStatus)>;

}  // namespace toolkit
