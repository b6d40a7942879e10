/*
 * Wraps a single child element with a pair of size rules and an offset, and leaves the arithmetic
 * to layout_pinned, which gets a callback for laying out the child. Drawing, events, cursor,
 * popups and operations go through the shared container helpers, which receive the child as a span
 * of one. The child's state is the only child of this widget's state node, so that node must be in
 * place before layout runs.
 */
#pragma once

// PinnedBox: one child pinned at an offset from the box's top-left corner. The box fills what it is
// offered by default; the child is offered the space right and below the offset.

#include <functional>
#include <span>
#include <utility>

#include "toolkit/layout/container_ops.h"
#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/element.h"

namespace toolkit {

// Takes the child as a callback, which keeps Msg and the state tree out of the signature.
LayoutBox layout_pinned(const SizeRules& own, Point offset, const SizeLimits& limits,
                        const std::function<LayoutBox(const SizeLimits&)>& layout_child);

template <class Msg>
class PinnedBox final : public Widget<Msg> {
 public:
  PinnedBox(Element<Msg> child, Point offset) : child_(std::move(child)), offset_(offset) {}

  // Callable only on an rvalue: the box, child included, is moved into the result, so the source
  // must not be used afterwards.
  PinnedBox width(LengthRule rule) && {
    rules_.width = rule;
    return std::move(*this);
  }
  PinnedBox height(LengthRule rule) && {
    rules_.height = rule;
    return std::move(*this);
  }

  SizeRules size_rule() const override { return rules_; }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    // The callback indexes node.children[0], so a node without exactly one child state yields an
    // empty box instead.
    if (node.children.size() != 1) return {};
    return layout_pinned(rules_, offset_, limits, [&](const SizeLimits& child_limits) {
      return child_.widget().layout(node.children[0], context, child_limits);
    });
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    draw_children(child(), node, painter, context, box, cursor);
  }
  std::vector<StateTree> child_states() const override { return child_states_of(child()); }
  void reconcile(StateTree& node) const override { reconcile_children(node.children, child()); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "PinnedBox";
    facts.bounds = box.bounds;
    facts.rules = rules_;
    operate_children(child(), node, box, operation, facts);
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
  // Points at child_ in place, so the span must not outlive this box.
  std::span<const Element<Msg>> child() const { return {&child_, 1}; }
  std::span<Element<Msg>> child() { return {&child_, 1}; }

  Element<Msg> child_;
  Point offset_;
  SizeRules rules_{LengthRule::fill(), LengthRule::fill()};
};

}  // namespace toolkit
