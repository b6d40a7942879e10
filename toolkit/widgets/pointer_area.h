/*
 * Wraps one content element, takes its size from it and adds only pointer messages and a cursor
 * kind. Each event goes to the content first; the area then compares the cursor with its box,
 * publishes a change of hover, and last looks at moves, presses and releases. The hover flag lives
 * in the state tree node, not in the widget, and is what turns a stream of events into single
 * enter and exit messages.
 */
#pragma once

// PointerArea: wraps content and publishes messages for the pointer over it: on a left press, on a
// left release, on entering and on leaving (leaving the window counts), and for every move over it with
// the position relative to its top-left corner. A press the content captured itself is not published
// (a knob inside a row edits without selecting the row); a published press is captured. While the
// pointer is over it the area asks for its cursor kind, unless the content asks for a greater one.

#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "toolkit/layout/container_ops.h"
#include "toolkit/runtime/element.h"
#include "toolkit/widgets/content_capture.h"

namespace toolkit {

struct PointerAreaState {
  bool hovered = false;
};

template <class Msg>
class PointerArea final : public Widget<Msg> {
 public:
  explicit PointerArea(Element<Msg> content) : content_(std::move(content)) {}

  // The setters work on an rvalue, so they chain on a temporary and a named area needs std::move.
  // Setting the same message twice keeps the last one.
  PointerArea on_press(Msg message) && { return set(on_press_, std::optional<Msg>(std::move(message))); }
  PointerArea on_release(Msg message) && { return set(on_release_, std::optional<Msg>(std::move(message))); }
  PointerArea on_enter(Msg message) && { return set(on_enter_, std::optional<Msg>(std::move(message))); }
  PointerArea on_exit(Msg message) && { return set(on_exit_, std::optional<Msg>(std::move(message))); }
  PointerArea on_move(std::function<Msg(Point)> message) && { return set(on_move_, std::move(message)); }
  PointerArea cursor(CursorKind kind) && { return set(cursor_, std::optional<CursorKind>(kind)); }

  SizeRules size_rule() const override { return content_.widget().size_rule(); }
  SizeRules size_estimate() const override { return content_.widget().size_estimate(); }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    // children[0] is read below, so a node without exactly one child gets an empty box.
    if (node.children.size() != 1) return {};
    LayoutBox inner = content_.widget().layout(node.children[0], context, limits);
    LayoutBox box{{0.0f, 0.0f, inner.bounds.width, inner.bounds.height}, {}};
    box.children.push_back(std::move(inner).moved_to({0.0f, 0.0f}));
    return box;
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    draw_children(content(), node, painter, context, box, cursor);
  }
  StateTag state_tag() const override { return state_tag_of<PointerAreaState>(); }
  StateBox init_state() const override { return StateBox::make<PointerAreaState>(); }
  std::vector<StateTree> child_states() const override { return child_states_of(content()); }
  void reconcile(StateTree& node) const override { reconcile_children(node.children, content()); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "PointerArea";
    facts.bounds = box.bounds;
    // on_move_ is absent because it yields a message only once it is given a point.
    for (const std::optional<Msg>* message : {&on_press_, &on_release_, &on_enter_, &on_exit_}) {
      if (*message) facts.messages.emplace_back(**message);
    }
    operate_children(content(), node, box, operation, facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    const bool content_took =
        content_captured(shell.signals(), [&] { handle_children(content(), node, event, box, cursor, shell); });
    auto& state = node.state_as<PointerAreaState>();
    // MouseLeft counts as not over whatever the cursor says, so leaving the window ends the hover.
    const bool over = !std::holds_alternative<MouseLeft>(event) && cursor.is_over(box.bounds);
    // This must come before the return below, or leaving would never publish on_exit_. It also
    // puts the enter message ahead of a press or move from the same event.
    if (over != state.hovered) {
      state.hovered = over;
      publish(shell, over ? on_enter_ : on_exit_);
    }
    if (!over) return;
    if (std::holds_alternative<MouseMoved>(event) && on_move_) {
      // With the box at x 100 and the cursor at x 130 the message gets x 30.
      shell.publish(on_move_({cursor.position->x - box.bounds.x, cursor.position->y - box.bounds.y}));
    } else if (const auto* press = std::get_if<MousePressed>(&event)) {
      // The area does not capture a press it has no message for, nor one of another button.
      if (press->button != MouseButton::Left || content_took || !on_press_) return;
      shell.publish(*on_press_);
      shell.capture();
    } else if (const auto* release = std::get_if<MouseReleased>(&event)) {
      // A release neither needs an earlier press here nor heeds content_took, and the area does
      // not capture it.
      if (release->button == MouseButton::Left) publish(shell, on_release_);
    }
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    const CursorKind inner = cursor_of_children(content(), node, box, cursor);
    if (!cursor_ || !cursor.is_over(box.bounds)) return inner;
    // std::max makes the order of the CursorKind values the priority between content and area.
    return std::max(inner, *cursor_);
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    return popups_of_children(content(), node, box);
  }

 private:
  template <class Field, class Value>
  PointerArea set(Field& field, Value&& value) {
    // The field is a reference into this object, so it is assigned before the object is moved out.
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  static void publish(EventShell<Msg>& shell, const std::optional<Msg>& message) {
    if (message) shell.publish(*message);
  }
  // The one-element span lets the container helpers treat the content as a child list; it points
  // into this widget and must not outlive it.
  std::span<const Element<Msg>> content() const { return {&content_, 1}; }
  std::span<Element<Msg>> content() { return {&content_, 1}; }

  Element<Msg> content_;
  std::optional<Msg> on_press_;
  std::optional<Msg> on_release_;
  std::optional<Msg> on_enter_;
  std::optional<Msg> on_exit_;
  std::function<Msg(Point)> on_move_;
  std::optional<CursorKind> cursor_;
};

}  // namespace toolkit
