/*
 * Forwards each widget call to its layers, pairing layer, state node and box by index. The node
 * must hold one child per layer before layout runs, and drawing, events, cursor and popups then
 * rely on the box that layout returned. The size arithmetic is left to layout_layers, which calls
 * back into the layers through a lambda.
 */
#pragma once

// LayerStack: children on top of each other, all placed at the stack's origin; later children draw
// above earlier ones. Each child is offered the stack's space; the stack is as large as its largest
// child (or as its own rules say, layout_rules.h). Every child gets every event.

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "toolkit/layout/container_ops.h"
#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/element.h"

namespace toolkit {

// The stack's box with the children's boxes at its origin.
LayoutBox layout_layers(const SizeRules& own, const SizeLimits& limits, const std::vector<SizeRules>& child_estimates,
                        const std::function<LayoutBox(std::size_t index, const SizeLimits&)>& layout_child);

template <class Msg>
class LayerStack final : public Widget<Msg> {
 public:
  LayerStack() = default;
  explicit LayerStack(std::vector<Element<Msg>> layers) : layers_(std::move(layers)) {}

  // Callable only on an rvalue, so the calls chain on a temporary or need std::move. The result is
  // a new stack moved out of this one, which must not be used afterwards.
  LayerStack push(Element<Msg> layer) && {
    layers_.push_back(std::move(layer));
    return std::move(*this);
  }
  LayerStack width(LengthRule rule) && {
    rules_.width = rule;
    return std::move(*this);
  }
  LayerStack height(LengthRule rule) && {
    rules_.height = rule;
    return std::move(*this);
  }

  SizeRules size_rule() const override { return rules_; }
  SizeRules size_estimate() const override {
    // Asks the layers anew on each call, so a Shrink stack reports Fill as soon as one layer's
    // estimate fills that axis.
    const std::vector<SizeRules> estimates = estimates_of(layers());
    return widen_by_children(rules_, estimates.data(), estimates.size());
  }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    // A node out of step with the layers gives a box without children, which pairs with no layer,
    // so drawing and events then reach none of them.
    if (node.children.size() != layers_.size()) return {};
    // The estimates also tell layout_layers how many layers to lay out, so there must be exactly
    // one per layer, in the same order.
    return layout_layers(rules_, limits, estimates_of(layers()), [&](std::size_t i, const SizeLimits& child_limits) {
      return layers_[i].widget().layout(node.children[i], context, child_limits);
    });
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    draw_children(layers(), node, painter, context, box, cursor);
  }
  std::vector<StateTree> child_states() const override { return child_states_of(layers()); }
  void reconcile(StateTree& node) const override { reconcile_children(node.children, layers()); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "LayerStack";
    facts.bounds = box.bounds;
    // These are the rules as set on the stack, before any widening by its layers.
    facts.rules = rules_;
    operate_children(std::span<Element<Msg>>(layers_), node, box, operation, facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    handle_children(std::span<Element<Msg>>(layers_), node, event, box, cursor, shell);
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    // The greatest kind wins whatever the stacking order: Grab (16) from a lower layer beats
    // PointingHand (5) from the one above.
    return cursor_of_children(layers(), node, box, cursor);
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    return popups_of_children(std::span<Element<Msg>>(layers_), node, box);
  }

 private:
  std::span<const Element<Msg>> layers() const { return layers_; }

  std::vector<Element<Msg>> layers_;
  SizeRules rules_;
};

}  // namespace toolkit
