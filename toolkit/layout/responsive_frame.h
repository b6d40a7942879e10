#pragma once

// ResponsiveFrame: builds its content while being laid out, from the logical size it is given (the
// maximum it is offered; the minimum where that is unbounded). The content is built again whenever that
// size changes, and its state node is reconciled like any other child, so widget states survive.

#include <functional>
#include <optional>
#include <span>
#include <utility>

#include "toolkit/layout/container_ops.h"
#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/element.h"

namespace toolkit {

template <class Msg>
class ResponsiveFrame final : public Widget<Msg> {
 public:
  using View = std::function<Element<Msg>(Size available)>;

  explicit ResponsiveFrame(View view) : view_(std::move(view)) {}

  SizeRules size_rule() const override { return {LengthRule::fill(), LengthRule::fill()}; }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    const Size size = resolve_size(size_rule(), limits, limits.min);
    if (!content_ || !(built_for_ == size)) build(node, size);
    LayoutBox child = content_->widget().layout(node.children[0], context, SizeLimits::loose(size));
    LayoutBox box{{0.0f, 0.0f, size.width, size.height}, {}};
    box.children.push_back(std::move(child));
    return box;
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    draw_children(content(), node, painter, context, box, cursor);
  }
  // The content does not exist before layout: the node keeps its child, and layout reconciles it.
  void reconcile(StateTree&) const override {}
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "ResponsiveFrame";
    facts.bounds = box.bounds;
    facts.rules = size_rule();
    operate_children(content(), node, box, operation, facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    handle_children(content(), node, event, box, cursor, shell);
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    return cursor_of_children(content(), node, box, cursor);
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    return popups_of_children(content(), node, box);
  }

 private:
  void build(StateTree& node, Size size) {
    content_.emplace(view_(size));
    built_for_ = size;
    if (node.children.empty()) {
      node.children.push_back(make_state_tree(content_->widget()));
    } else {
      node.children.resize(1);
      reconcile_state(node.children[0], content_->widget());
    }
  }
  std::span<const Element<Msg>> content() const {
    return content_ ? std::span<const Element<Msg>>(&*content_, 1) : std::span<const Element<Msg>>();
  }
  std::span<Element<Msg>> content() {
    return content_ ? std::span<Element<Msg>>(&*content_, 1) : std::span<Element<Msg>>();
  }

  View view_;
  std::optional<Element<Msg>> content_;
  Size built_for_;
};

}  // namespace toolkit
