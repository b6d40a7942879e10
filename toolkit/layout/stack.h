/*
 * Holds a list of child elements and a StackSettings, and turns the widget calls into work on
 * both. The builder methods fill the settings before the stack is placed in a tree. Layout hands
 * them to layout_stack together with the children's size estimates and a callback, and the boxes
 * come back in child order. The other operations pass children, state nodes and boxes to the
 * container helpers, so the three sequences have to line up by index.
 */
#pragma once

// HStack and VStack: children side by side (left to right) or one above the other (top to bottom), with
// spacing between them, padding inside, a cross alignment and a maximum width. Sizing follows
// layout_rules.h. A stack has no look and no state of its own; its node holds one child node per child.

#include <span>
#include <utility>
#include <vector>

#include "toolkit/layout/container_ops.h"
#include "toolkit/layout/stack_layout.h"
#include "toolkit/runtime/element.h"

namespace toolkit {

template <class Msg, Axis StackAxis>
class Stack final : public Widget<Msg> {
 public:
  Stack() { settings_.axis = StackAxis; }
  // The axis comes from the template argument and must be set in both constructors, because
  // StackSettings defaults to horizontal and a VStack would otherwise lay out as a row.
  explicit Stack(std::vector<Element<Msg>> children) : children_(std::move(children)) { settings_.axis = StackAxis; }

  Stack push(Element<Msg> child) && {
    children_.push_back(std::move(child));
    return std::move(*this);
  }
  // Works on a named stack, for instance in a loop, where the rvalue-only push would need a
  // std::move each time.
  void add(Element<Msg> child) { children_.push_back(std::move(child)); }
  Stack spacing(float gap) && {
    settings_.spacing = gap;
    return std::move(*this);
  }
  Stack padding(Padding padding) && {
    settings_.padding = padding;
    return std::move(*this);
  }
  Stack width(LengthRule rule) && {
    settings_.rules.width = rule;
    return std::move(*this);
  }
  Stack height(LengthRule rule) && {
    settings_.rules.height = rule;
    return std::move(*this);
  }
  Stack max_width(float width) && {
    settings_.max_width = width;
    return std::move(*this);
  }
  Stack align(Alignment cross_alignment) && {
    settings_.cross_alignment = cross_alignment;
    return std::move(*this);
  }

  SizeRules size_rule() const override { return settings_.rules; }
  // Widens the stack's own rules by its children's estimates. layout_stack repeats this widening
  // from the same inputs, so the estimate agrees with the rules that layout applies.
  SizeRules size_estimate() const override {
    const std::vector<SizeRules> estimates = estimates_of(children());
    return widen_by_children(settings_.rules, estimates.data(), estimates.size());
  }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    // Child i is paired with node.children[i], so a node whose count differs, such as one not
    // reconciled after add, gives an empty box rather than an index out of range.
    if (node.children.size() != children_.size()) return {};
    // The callback can run twice for one child in a single pass, since layout_stack may lay out a
    // cross-filling child again; the later box replaces the earlier one.
    return layout_stack(settings_, limits, estimates_of(children()), [&](std::size_t i, const SizeLimits& child_limits) {
      return children_[i].widget().layout(node.children[i], context, child_limits);
    });
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    draw_children(children(), node, painter, context, box, cursor);
  }
  std::vector<StateTree> child_states() const override { return child_states_of(children()); }
  void reconcile(StateTree& node) const override { reconcile_children(node.children, children()); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = StackAxis == Axis::Horizontal ? "HStack" : "VStack";
    facts.bounds = box.bounds;
    facts.rules = settings_.rules;
    // The mutable span is built here because children() offers only const elements.
    operate_children(std::span<Element<Msg>>(children_), node, box, operation, facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    handle_children(std::span<Element<Msg>>(children_), node, event, box, cursor, shell);
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    return cursor_of_children(children(), node, box, cursor);
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    return popups_of_children(std::span<Element<Msg>>(children_), node, box);
  }

 private:
  std::span<const Element<Msg>> children() const { return children_; }

  std::vector<Element<Msg>> children_;
  StackSettings settings_;
};

template <class Msg>
using HStack = Stack<Msg, Axis::Horizontal>;
template <class Msg>
using VStack = Stack<Msg, Axis::Vertical>;

}  // namespace toolkit
