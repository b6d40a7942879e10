/*
 * Runs a click in two steps: a left press sets the pressed flag in the state node, and a later
 * left release clears it and publishes if the cursor is over the box. Whether on_press_ holds a
 * message is the single test of being enabled, shared by drawing, events and the cursor kind.
 * Layout goes through the box frame settings, which hold the padding and size rules. Drawing
 * derives a status from that test and the state, picks a look, paints it and hands the content the
 * resulting context.
 */
#pragma once

// PushButton: content inside padding over a ButtonLook chosen by its status. A press over the button
// that is released over it publishes the message once; a button without a message is disabled and
// publishes nothing. The content gets every event first; a press the content captured does not press
// the button. The look's text colour is inherited by the content.

#include <optional>
#include <span>
#include <utility>

#include "toolkit/layout/box_frame.h"
#include "toolkit/layout/container_ops.h"
#include "toolkit/runtime/element.h"
#include "toolkit/widgets/content_capture.h"

namespace toolkit {

struct PushButtonState {
  // Stays set while a held press is dragged off the button, so coming back and releasing still
  // completes the click.
  bool pressed = false;
  bool hovered = false;
};

// The status the look is chosen by.
ControlStatus push_button_status(bool enabled, const PushButtonState& state);
// Paints the look's quad (when it paints anything) and returns the context the content draws in.
DrawContext paint_button_look(Painter& painter, const DrawContext& context, const ButtonLook& look, const Rect& bounds);

template <class Msg>
class PushButton final : public Widget<Msg> {
 public:
  explicit PushButton(Element<Msg> content) : content_(std::move(content)) {}

  PushButton padding(Padding padding) && { return set(settings_.padding, padding); }
  PushButton width(LengthRule rule) && { return set(settings_.rules.width, rule); }
  PushButton height(LengthRule rule) && { return set(settings_.rules.height, rule); }
  PushButton on_press(Msg message) && { return set(on_press_, std::optional<Msg>(std::move(message))); }
  // An empty message disables the button and also replaces one set earlier by on_press.
  PushButton on_press_maybe(std::optional<Msg> message) && { return set(on_press_, std::move(message)); }
  PushButton style(ButtonStyle style) && { return set(style_, std::move(style)); }

  SizeRules size_rule() const override { return settings_.rules; }
  SizeRules size_estimate() const override {
    const SizeRules child = content_.widget().size_estimate();
    return widen_by_children(settings_.rules, &child, 1);
  }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    if (node.children.size() != 1) return {};
    // The content is laid out inside the lambda, under the limits that layout_box_frame passes in
    // rather than the button's own.
    return layout_box_frame(settings_, limits, content_.widget().size_estimate(), [&](const SizeLimits& inner) {
      return content_.widget().layout(node.children[0], context, inner);
    });
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    const ControlStatus status = push_button_status(on_press_.has_value(), node.state_as<PushButtonState>());
    // Without a style the default ButtonLook is used whatever the status.
    const ButtonLook look = style_ ? style_(context.theme, status) : ButtonLook{};
    // The quad goes first so that the content is painted over it.
    const DrawContext inner = paint_button_look(painter, context, look, box.bounds);
    draw_children(content(), node, painter, inner, box, cursor);
  }
  StateTag state_tag() const override { return state_tag_of<PushButtonState>(); }
  StateBox init_state() const override { return StateBox::make<PushButtonState>(); }
  std::vector<StateTree> child_states() const override { return child_states_of(content()); }
  void reconcile(StateTree& node) const override { reconcile_children(node.children, content()); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "PushButton";
    facts.bounds = box.bounds;
    facts.rules = settings_.rules;
    // A disabled button reports no message to the operation.
    if (on_press_) facts.messages.emplace_back(*on_press_);
    operate_children(content(), node, box, operation, facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    const bool content_took =
        content_captured(shell.signals(), [&] { handle_children(content(), node, event, box, cursor, shell); });
    auto& state = node.state_as<PushButtonState>();
    const bool over = cursor.is_over(box.bounds);
    // Hover is tracked before the enabled test, so a button that later gains a message already has
    // the right hover state.
    if (over != state.hovered) {
      state.hovered = over;
      shell.request_redraw();
    }
    if (!on_press_) {
      // Drops a press that was held when the message went away; otherwise a release after the
      // message returned could publish a click.
      state.pressed = false;
      return;
    }
    if (const auto* press = std::get_if<MousePressed>(&event)) {
      if (press->button != MouseButton::Left || !over || content_took) return;
      state.pressed = true;
      shell.capture();
      shell.request_redraw();
    } else if (const auto* release = std::get_if<MouseReleased>(&event)) {
      // A release whose press did not start here is not captured by the button.
      if (release->button != MouseButton::Left || !state.pressed) return;
      state.pressed = false;
      // Released elsewhere, the press is given up without a message, yet the release is still
      // captured because the press was this button's.
      if (over) shell.publish(*on_press_);
      shell.capture();
      shell.request_redraw();
    }
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    const CursorKind inner = cursor_of_children(content(), node, box, cursor);
    // A disabled button adds no pointing hand and leaves the content's choice.
    const bool pointing = on_press_.has_value() && cursor.is_over(box.bounds);
    return pointing ? std::max(inner, CursorKind::PointingHand) : inner;
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    return popups_of_children(content(), node, box);
  }

 private:
  template <class Field, class Value>
  PushButton set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  std::span<const Element<Msg>> content() const { return {&content_, 1}; }
  std::span<Element<Msg>> content() { return {&content_, 1}; }

  Element<Msg> content_;
  BoxFrameSettings settings_;
  std::optional<Msg> on_press_;
  ButtonStyle style_;
};

}  // namespace toolkit
