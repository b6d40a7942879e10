#pragma once

// BoxFrame: one child inside padding (per side), sized by its own rules and a maximum size, aligned
// within the frame, optionally clipped, over a BoxLook drawn through the painter (background, border and
// shadow as one quad; the look's text colour is inherited by the content). Sizing follows
// layout_rules.h. No state of its own; its node holds the child's node.

#include <functional>
#include <limits>
#include <span>
#include <utility>

#include "toolkit/layout/container_ops.h"
#include "toolkit/layout/layout_rules.h"
#include "toolkit/paint/looks.h"
#include "toolkit/runtime/element.h"

namespace toolkit {

// The quad a look paints over these bounds, if it paints anything; and the context its content inherits.
void paint_box_look(Painter& painter, const BoxLook& look, const Rect& bounds);
DrawContext inherit_box_look(const DrawContext& context, const BoxLook& look);
// The facts of a BoxFrame for descriptions: its solid background and text colours.
WidgetFacts box_frame_facts(const Rect& bounds, const SizeRules& rules, const BoxLook& look);

struct BoxFrameSettings {
  Padding padding;
  SizeRules rules;
  Size max_size{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  Alignment align_x = Alignment::Start;
  Alignment align_y = Alignment::Start;
  bool clip = false;
};

// The frame's box, its origin at (0, 0), holding the child's box placed inside the padding.
LayoutBox layout_box_frame(const BoxFrameSettings& settings, const SizeLimits& limits, const SizeRules& child_estimate,
                           const std::function<LayoutBox(const SizeLimits&)>& layout_child);

template <class Msg>
class BoxFrame final : public Widget<Msg> {
 public:
  explicit BoxFrame(Element<Msg> child) : child_(std::move(child)) {}

  BoxFrame padding(Padding padding) && { return set(settings_.padding, padding); }
  BoxFrame width(LengthRule rule) && { return set(settings_.rules.width, rule); }
  BoxFrame height(LengthRule rule) && { return set(settings_.rules.height, rule); }
  BoxFrame max_width(float width) && { return set(settings_.max_size.width, width); }
  BoxFrame max_height(float height) && { return set(settings_.max_size.height, height); }
  BoxFrame align_x(Alignment alignment) && { return set(settings_.align_x, alignment); }
  BoxFrame align_y(Alignment alignment) && { return set(settings_.align_y, alignment); }
  BoxFrame clip(bool clip) && { return set(settings_.clip, clip); }
  BoxFrame style(BoxStyle style) && { return set(style_, std::move(style)); }

  SizeRules size_rule() const override { return settings_.rules; }
  SizeRules size_estimate() const override {
    const SizeRules child = child_.widget().size_estimate();
    return widen_by_children(settings_.rules, &child, 1);
  }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    if (node.children.size() != 1) return {};
    return layout_box_frame(settings_, limits, child_.widget().size_estimate(), [&](const SizeLimits& child_limits) {
      return child_.widget().layout(node.children[0], context, child_limits);
    });
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    const BoxLook look = style_ ? style_(context.theme) : BoxLook{};
    paint_box_look(painter, look, box.bounds);
    const DrawContext inner = inherit_box_look(context, look);
    if (settings_.clip) {
      ClipScope clip(painter, box.bounds);
      draw_children(child(), node, painter, inner, box, cursor);
    } else {
      draw_children(child(), node, painter, inner, box, cursor);
    }
  }
  std::vector<StateTree> child_states() const override { return child_states_of(child()); }
  void reconcile(StateTree& node) const override { reconcile_children(node.children, child()); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    const BoxLook look = style_ ? style_(Theme{}) : BoxLook{};
    operate_children(child(), node, box, operation, box_frame_facts(box.bounds, settings_.rules, look));
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    handle_children(child(), node, event, box, cursor, shell);
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    return cursor_of_children(child(), node, box, cursor);
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override { return popups_of_children(child(), node, box); }

 private:
  template <class Field, class Value>
  BoxFrame set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  std::span<const Element<Msg>> child() const { return {&child_, 1}; }
  std::span<Element<Msg>> child() { return {&child_, 1}; }

  Element<Msg> child_;
  BoxFrameSettings settings_;
  BoxStyle style_;
};

}  // namespace toolkit
