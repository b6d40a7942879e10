#pragma once

// TipFrame: a child and a tip shown while the child is hovered. The tip is a popup that takes no events,
// so it is drawn after the whole tree, above everything and outside every clip of the frame's parents.
// It sits centred below the child, `gap` away, inside `padding` of free space on every side; above the
// child when it would pass the window's bottom; always kept within the window. It shows at once.

#include <memory>
#include <span>
#include <utility>

#include "toolkit/layout/container_ops.h"
#include "toolkit/runtime/element.h"

namespace toolkit {

struct TipFrameState {
  bool hovered = false;
};

// Where a tip box of this size goes for a child at `child` in a window of this size.
Point place_tip(const Rect& child, Size tip, float gap, Size window);

template <class Msg>
class TipFrame final : public Widget<Msg> {
 public:
  TipFrame(Element<Msg> child, Element<Msg> tip) {
    parts_.push_back(std::move(child));
    parts_.push_back(std::move(tip));
  }

  TipFrame gap(float gap) && { return set(gap_, gap); }
  TipFrame padding(float padding) && { return set(padding_, padding); }

  SizeRules size_rule() const override { return child().size_rule(); }
  SizeRules size_estimate() const override { return child().size_estimate(); }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    if (node.children.size() != 2) return {};
    LayoutBox inner = child().layout(node.children[0], context, limits);
    LayoutBox box{{0.0f, 0.0f, inner.bounds.width, inner.bounds.height}, {}};
    box.children.push_back(std::move(inner).moved_to({0.0f, 0.0f}));
    return box;
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    draw_children(child_span(), node, painter, context, box, cursor);
  }
  StateTag state_tag() const override { return state_tag_of<TipFrameState>(); }
  StateBox init_state() const override { return StateBox::make<TipFrameState>(); }
  std::vector<StateTree> child_states() const override {
    return child_states_of(std::span<const Element<Msg>>(parts_));
  }
  void reconcile(StateTree& node) const override {
    reconcile_children(node.children, std::span<const Element<Msg>>(parts_));
  }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "TipFrame";
    facts.bounds = box.bounds;
    operate_children(child_span(), node, box, operation, facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    handle_children(child_span(), node, event, box, cursor, shell);
    auto& state = node.state_as<TipFrameState>();
    const bool over = !std::holds_alternative<MouseLeft>(event) && cursor.is_over(box.bounds);
    if (over != state.hovered) {
      state.hovered = over;
      shell.request_redraw();
    }
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    return cursor_of_children(child_span(), node, box, cursor);
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    PopupList<Msg> popups = popups_of_children(child_span(), node, box);
    if (node.children.size() == 2 && node.state_as<TipFrameState>().hovered) {
      popups.push_back(std::make_unique<Tip>(parts_[1], node.children[1], box.bounds, gap_, padding_));
    }
    return popups;
  }

 private:
  class Tip final : public Popup<Msg> {
   public:
    Tip(Element<Msg>& tip, StateTree& node, Rect child, float gap, float padding)
        : tip_(tip), node_(node), child_(child), gap_(gap), padding_(padding) {}
    bool interactive() const override { return false; }
    LayoutBox layout(const LayoutContext& context, Size window) override {
      const Padding around = Padding::all(padding_);
      const SizeLimits limits = SizeLimits::loose(
          {std::max(0.0f, window.width - around.horizontal()), std::max(0.0f, window.height - around.vertical())});
      const LayoutBox tip = tip_.widget().layout(node_, context, limits);
      const Size outer{tip.bounds.width + around.horizontal(), tip.bounds.height + around.vertical()};
      const Point at = place_tip(child_, outer, gap_, window);
      return to_window_coordinates(tip, {at.x + padding_, at.y + padding_});
    }
    void draw(Painter& painter, const DrawContext& context, const LayoutBox& box, const Cursor& cursor) override {
      tip_.widget().draw(node_, painter, context, box, cursor);
    }
    void run_operation(const LayoutBox& box, Operation& operation) override {
      tip_.widget().run_operation(node_, box, operation);
    }

   private:
    Element<Msg>& tip_;
    StateTree& node_;
    Rect child_;
    float gap_;
    float padding_;
  };

  template <class Field, class Value>
  TipFrame set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  const Widget<Msg>& child() const { return parts_[0].widget(); }
  Widget<Msg>& child() { return parts_[0].widget(); }
  std::span<const Element<Msg>> child_span() const { return {parts_.data(), 1}; }
  std::span<Element<Msg>> child_span() { return {parts_.data(), 1}; }

  std::vector<Element<Msg>> parts_;  // the child, then the tip
  float gap_ = 4.0f;
  float padding_ = 0.0f;
};

}  // namespace toolkit
