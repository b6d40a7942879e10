#pragma once

// Scrollable: a vertical viewport over content taller than itself. It clips the content, scrolls by the
// wheel (when the content did not take the wheel itself) and by dragging the thumb of the scroll bar that
// appears at its right edge while the content overflows. `reveal(i)` brings the content's i-th child
// (a row of a column) wholly into view, scrolling as little as needed, each time a view asks for another
// child than the last one revealed; the wheel moves freely in between. The content sees the cursor only
// inside the viewport and off the thumb (or while a press that began there is held).

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "toolkit/layout/container_ops.h"
#include "toolkit/layout/layout_rules.h"
#include "toolkit/runtime/element.h"

namespace toolkit {

struct ScrollableState {
  float offset = 0.0f;  // how far the content is scrolled up
  bool thumb_hovered = false;
  std::optional<float> thumb_grab;  // while dragging: the cursor's distance below the thumb's top
  bool content_pressed = false;
  std::optional<std::size_t> revealed;
};

// The largest offset for content this high in a viewport this high.
float max_scroll(float content, float viewport);
// The offset that shows [top, bottom) of the content wholly, moved as little as possible from `offset`.
float offset_revealing(float offset, float top, float bottom, float viewport);
// The scroll bar's thumb in window coordinates; empty when the content does not overflow.
std::optional<Rect> scroll_thumb(const Rect& viewport, float content, float offset);
// The offset that puts the thumb's top at `thumb_top` (window y).
float offset_for_thumb(const Rect& viewport, float content, float thumb_top);
// How far a wheel motion scrolls.
float wheel_scroll_step(const ScrollDelta& delta);
// The box shifted up by the offset, children included.
LayoutBox shifted_up(const LayoutBox& box, float offset);
// The rail along the viewport's right edge, then the thumb over it.
void draw_scroll_bar(Painter& painter, const ScrollbarLook& look, const Rect& viewport, const Rect& thumb);

template <class Msg>
class Scrollable final : public Widget<Msg> {
 public:
  explicit Scrollable(Element<Msg> content) : content_(std::move(content)) {}

  Scrollable width(LengthRule rule) && { return set(rules_.width, rule); }
  Scrollable height(LengthRule rule) && { return set(rules_.height, rule); }
  Scrollable reveal(std::size_t child) && { return set(reveal_, std::optional<std::size_t>(child)); }
  Scrollable style(ScrollbarStyle style) && { return set(style_, std::move(style)); }

  SizeRules size_rule() const override { return rules_; }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    if (node.children.size() != 1) return {};
    const SizeLimits content_limits{{0.0f, 0.0f}, {limits.max.width, SizeLimits::unbounded}};
    LayoutBox content = content_.widget().layout(node.children[0], context, content_limits);
    const Size size = resolve_size(rules_, limits, content.bounds.size());
    auto& state = node.state_as<ScrollableState>();
    if (reveal_ && reveal_ != state.revealed && *reveal_ < content.children.size()) {
      const Rect& child = content.children[*reveal_].bounds;
      state.offset = offset_revealing(state.offset, child.y, child.bottom(), size.height);
      state.revealed = reveal_;
    }
    state.offset = std::clamp(state.offset, 0.0f, max_scroll(content.bounds.height, size.height));
    LayoutBox box{{0.0f, 0.0f, size.width, size.height}, {}};
    box.children.push_back(std::move(content).moved_to({0.0f, 0.0f}));
    return box;
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    const auto& state = node.state_as<ScrollableState>();
    {
      ClipScope clip(painter, box.bounds);
      DrawContext inner = context;
      inner.viewport = box.bounds;
      draw_children(content(), node, painter, inner, scrolled(box, state), content_cursor(state, box, cursor));
    }
    if (const std::optional<Rect> thumb = scroll_thumb(box.bounds, content_height(box), state.offset)) {
      const ControlStatus status = state.thumb_grab      ? ControlStatus::Pressed
                                   : state.thumb_hovered ? ControlStatus::Hovered
                                                         : ControlStatus::Active;
      draw_scroll_bar(painter, style_ ? style_(context.theme, status) : ScrollbarLook{}, box.bounds, *thumb);
    }
  }
  StateTag state_tag() const override { return state_tag_of<ScrollableState>(); }
  StateBox init_state() const override { return StateBox::make<ScrollableState>(); }
  std::vector<StateTree> child_states() const override { return child_states_of(content()); }
  void reconcile(StateTree& node) const override { reconcile_children(node.children, content()); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    WidgetFacts facts;
    facts.kind = "Scrollable";
    facts.bounds = box.bounds;
    facts.rules = rules_;
    operate_children(content(), node, scrolled(box, node.state_as<ScrollableState>()), operation, facts);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) override {
    auto& state = node.state_as<ScrollableState>();
    if (handle_thumb(state, event, box, cursor, shell)) return;
    if (std::holds_alternative<MousePressed>(event)) state.content_pressed = cursor.is_over(box.bounds);
    handle_children(content(), node, event, scrolled(box, state), content_cursor(state, box, cursor), shell);
    if (std::holds_alternative<MouseReleased>(event)) state.content_pressed = false;
    const auto* wheel = std::get_if<WheelScrolled>(&event);
    if (wheel == nullptr || !cursor.is_over(box.bounds) || shell.status() == EventStatus::Captured) return;
    scroll_to(state, box, state.offset + wheel_scroll_step(wheel->delta));
    shell.capture();
    shell.request_redraw();
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    const auto& state = node.state_as<ScrollableState>();
    return cursor_of_children(content(), node, scrolled(box, state), content_cursor(state, box, cursor));
  }
  PopupList<Msg> popup(StateTree& node, const LayoutBox& box) override {
    return popups_of_children(content(), node, scrolled(box, node.state_as<ScrollableState>()));
  }

 private:
  template <class Field, class Value>
  Scrollable set(Field& field, Value&& value) {
    field = std::forward<Value>(value);
    return std::move(*this);
  }
  std::span<const Element<Msg>> content() const { return {&content_, 1}; }
  std::span<Element<Msg>> content() { return {&content_, 1}; }

  static float content_height(const LayoutBox& box) {
    return box.children.empty() ? 0.0f : box.children[0].bounds.height;
  }
  static LayoutBox scrolled(const LayoutBox& box, const ScrollableState& state) {
    return shifted_up(box, state.offset);
  }
  static Cursor content_cursor(const ScrollableState& state, const LayoutBox& box, const Cursor& cursor) {
    if (state.thumb_grab || state.thumb_hovered) return Cursor::unavailable();
    return cursor.is_over(box.bounds) || state.content_pressed ? cursor : Cursor::unavailable();
  }
  static void scroll_to(ScrollableState& state, const LayoutBox& box, float offset) {
    state.offset = std::clamp(offset, 0.0f, max_scroll(content_height(box), box.bounds.height));
  }

  // The scroll bar's share of the event; true when it took the event from the content.
  bool handle_thumb(ScrollableState& state, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Msg>& shell) {
    const std::optional<Rect> thumb = scroll_thumb(box.bounds, content_height(box), state.offset);
    const bool over_thumb = thumb && cursor.is_over(*thumb);
    if (over_thumb != state.thumb_hovered) {
      state.thumb_hovered = over_thumb;
      shell.request_redraw();
    }
    if (const auto* press = std::get_if<MousePressed>(&event)) {
      if (!over_thumb || press->button != MouseButton::Left) return false;
      state.thumb_grab = cursor.position->y - thumb->y;
    } else if (std::holds_alternative<MouseMoved>(event) && state.thumb_grab && cursor.available()) {
      scroll_to(state, box, offset_for_thumb(box.bounds, content_height(box), cursor.position->y - *state.thumb_grab));
    } else if (std::holds_alternative<MouseReleased>(event) && state.thumb_grab) {
      state.thumb_grab.reset();
    } else {
      return false;
    }
    shell.capture();
    shell.request_redraw();
    return true;
  }

  Element<Msg> content_;
  SizeRules rules_{LengthRule::fill(), LengthRule::fill()};
  std::optional<std::size_t> reveal_;
  ScrollbarStyle style_;
};

}  // namespace toolkit
