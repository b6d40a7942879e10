#pragma once

// PowerToggle: a square button with a power symbol that flips a bool parameter with one click. The
// face sinks one pixel while held or on (the compact size never moves); on, the symbol takes the LED
// colour with a faint halo. Generic over the message type: the flip's ParamEdit messages are published
// as Msg, so a view with its own messages (one holding a ParamEdit alternative) embeds it directly.
// Window thread.

#include <concepts>
#include <variant>

#include "ambrisk/widgets/param_edits/param_edit.h"
#include "ambrisk/widgets/toggles/toggle_flip.h"
#include "ambrisk/widgets/toggles/toggle_geometry.h"
#include "toolkit/runtime/widget.h"

namespace ambrisk {

struct PowerToggleLook {
  toolkit::Color led_colour;
  bool on = false;
  bool disabled = false;
  bool compact = false;
  bool hovered = false;
  bool pressed = false;
};

void draw_power_toggle(toolkit::Painter& painter, const toolkit::Rect& bounds, const PowerToggleLook& look);

template <class Msg = ParamEdit>
requires std::constructible_from<Msg, ParamEdit>
class PowerToggle final : public toolkit::Widget<Msg> {
 public:
  PowerToggle(framework::BoolParameter& parameter, toolkit::Color led_colour)
      : parameter(parameter), led_colour(led_colour) {}

  framework::BoolParameter& parameter;
  toolkit::Color led_colour;  // the symbol while on; its alpha is used
  bool disabled = false;
  bool compact = false;

  struct State {
    bool hovered = false;
    bool pressed = false;
  };

  toolkit::SizeRules size_rule() const override {
    const toolkit::Size size = power_toggle_size(compact);
    return {toolkit::LengthRule::fixed(size.width), toolkit::LengthRule::fixed(size.height)};
  }
  toolkit::LayoutBox layout(toolkit::StateTree&, const toolkit::LayoutContext&, const toolkit::SizeLimits&) override {
    const toolkit::Size size = power_toggle_size(compact);
    return {{0.0f, 0.0f, size.width, size.height}, {}};
  }
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext&,
            const toolkit::LayoutBox& box, const toolkit::Cursor&) const override {
    const State& state = node.state_as<State>();
    draw_power_toggle(painter, box.bounds,
                      {led_colour, toggle_is_on(parameter), disabled, compact, state.hovered, state.pressed});
  }
  toolkit::StateTag state_tag() const override { return toolkit::state_tag_of<State>(); }
  toolkit::StateBox init_state() const override { return toolkit::StateBox::make<State>(); }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<Msg>& shell) override {
    State& state = node.state_as<State>();
    if (disabled) {
      if (state.hovered || state.pressed) shell.request_redraw();
      state = State{};
      return;
    }
    const bool over = cursor.is_over(box.bounds);
    if (std::holds_alternative<toolkit::MouseMoved>(event) && over != state.hovered) {
      state.hovered = over;
      shell.request_redraw();
    }
    if (over && is_toggle_press(event)) {
      for (const ParamEdit& edit : flip_edits(parameter)) shell.publish(Msg(edit));
      state.pressed = true;
      shell.request_redraw();
      shell.capture();
    }
    if (is_toggle_release(event) && state.pressed) {
      state.pressed = false;
      shell.request_redraw();
    }
  }
  toolkit::CursorKind cursor_kind(const toolkit::StateTree&, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override {
    return toggle_cursor_kind(disabled, box.bounds, cursor);
  }
};

}  // namespace ambrisk
