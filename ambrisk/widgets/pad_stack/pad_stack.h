#pragma once

// PadStack: three children stacked top to bottom, start, a square middle slot and end, all as wide as
// the square. The square's side is the largest that fits the width, the height the other two leave and
// the cap. No look and no state of its own: it lays out its children and hands everything else to them
// (every child gets every event, whether an earlier one captured it or not). Window thread.

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "toolkit/layout/container_ops.h"
#include "toolkit/runtime/element.h"

namespace ambrisk {

struct PadStackMetrics {
  float spacing = 0.0f;
  float max_side = 0.0f;  // not a number: no cap
};

inline constexpr std::size_t PAD_STACK_SLOTS = 3;

// The stack's box for the limits; `layout_child` lays out slot 0 (start), 1 (middle) or 2 (end)
// within the limits it is given and returns the child's box at its own origin.
toolkit::LayoutBox layout_pad_stack(
    const PadStackMetrics& metrics, const toolkit::SizeLimits& limits,
    const std::function<toolkit::LayoutBox(std::size_t, const toolkit::SizeLimits&)>& layout_child);

template <class Msg>
class PadStack final : public toolkit::Widget<Msg> {
 public:
  PadStack(toolkit::Element<Msg> start, toolkit::Element<Msg> middle, toolkit::Element<Msg> end, float spacing,
           float max_side)
      : metrics_{spacing, max_side} {
    children_.push_back(std::move(start));
    children_.push_back(std::move(middle));
    children_.push_back(std::move(end));
  }

  toolkit::SizeRules size_rule() const override { return {toolkit::LengthRule::shrink(), toolkit::LengthRule::fill()}; }
  toolkit::LayoutBox layout(toolkit::StateTree& node, const toolkit::LayoutContext& context,
                            const toolkit::SizeLimits& limits) override {
    if (node.children.size() != PAD_STACK_SLOTS) return {};
    return layout_pad_stack(metrics_, limits, [&](std::size_t i, const toolkit::SizeLimits& child_limits) {
      return children_[i].widget().layout(node.children[i], context, child_limits);
    });
  }
  void draw(toolkit::StateTree& node, toolkit::Painter& painter, const toolkit::DrawContext& context,
            const toolkit::LayoutBox& box, const toolkit::Cursor& cursor) const override {
    toolkit::draw_children(children(), node, painter, context, box, cursor);
  }
  std::vector<toolkit::StateTree> child_states() const override { return toolkit::child_states_of(children()); }
  void reconcile(toolkit::StateTree& node) const override { toolkit::reconcile_children(node.children, children()); }
  void run_operation(toolkit::StateTree& node, const toolkit::LayoutBox& box, toolkit::Operation& operation) override {
    toolkit::WidgetFacts facts;
    facts.kind = "PadStack";
    facts.bounds = box.bounds;
    facts.rules = size_rule();
    toolkit::operate_children(std::span<toolkit::Element<Msg>>(children_), node, box, operation, facts);
  }
  void handle_event(toolkit::StateTree& node, const toolkit::Event& event, const toolkit::LayoutBox& box,
                    const toolkit::Cursor& cursor, toolkit::EventShell<Msg>& shell) override {
    toolkit::handle_children(std::span<toolkit::Element<Msg>>(children_), node, event, box, cursor, shell);
  }
  toolkit::CursorKind cursor_kind(const toolkit::StateTree& node, const toolkit::LayoutBox& box,
                                  const toolkit::Cursor& cursor) const override {
    return toolkit::cursor_of_children(children(), node, box, cursor);
  }
  toolkit::PopupList<Msg> popup(toolkit::StateTree& node, const toolkit::LayoutBox& box) override {
    return toolkit::popups_of_children(std::span<toolkit::Element<Msg>>(children_), node, box);
  }

 private:
  std::span<const toolkit::Element<Msg>> children() const { return children_; }

  std::vector<toolkit::Element<Msg>> children_;
  PadStackMetrics metrics_;
};

}  // namespace ambrisk
