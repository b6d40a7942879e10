/*
 * Lets a subtree that publishes Child messages stand in a tree of Outer messages. Element::map
 * wraps the element in a widget that forwards calls to the inner one and converts messages where
 * they leave it: through a temporary shell for events, a wrapping operation for tree walks and a
 * wrapping popup for layers. State, layout and drawing pass through unchanged. Nested maps apply
 * from the inside out.
 */
#pragma once

// The widget, popup and operation wrappers behind Element::map. Included by element.h.

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/runtime/element.h"

namespace toolkit {

// One const function shared by reference count, so widgets, popups and operations can each hold it
// without copying its captures.
template <class Child, class Outer>
using MessageMapper = std::shared_ptr<const std::function<Outer(Child)>>;

// Runs `handle` with a shell of Child messages and republishes them mapped; capture and redraw requests
// go straight through.
template <class Child, class Outer, class Handle>
void with_mapped_shell(EventShell<Outer>& outer, const MessageMapper<Child, Outer>& mapper, Handle&& handle) {
  // Child messages need a vector of their own type. They are mapped only after handle returns, in
  // publish order: 1 then 2 becomes f(1) then f(2). The shared signals also show the child the
  // batch time and a capture made before it.
  std::vector<Child> published;
  EventShell<Child> inner(published, outer.signals());
  handle(inner);
  for (Child& message : published) outer.publish((*mapper)(std::move(message)));
}

// Maps the messages that widgets attach to their facts.
template <class Child, class Outer>
class MappedOperation final : public Operation {
 public:
  // Keeps a reference to the outer operation, so a wrapper must not outlive the walk it is made
  // for; the callers here build it on the stack.
  MappedOperation(Operation& outer, MessageMapper<Child, Outer> mapper) : outer_(outer), mapper_(std::move(mapper)) {}

  void container(const WidgetFacts& facts, const std::function<void(Operation&)>& visit_children) override {
    // Children are visited with this wrapper, not with the operation passed in; otherwise their
    // messages would reach the outer operation still typed as Child.
    outer_.container(mapped(facts), [&](Operation&) { visit_children(*this); });
  }
  void leaf(const WidgetFacts& facts) override { outer_.leaf(mapped(facts)); }
  // A focusable carries no message, so the outer operation acts on the same state object directly.
  void focusable(Focusable& state, const std::optional<WidgetId>& id) override { outer_.focusable(state, id); }

 private:
  WidgetFacts mapped(const WidgetFacts& facts) const {
    WidgetFacts result = facts;
    for (std::any& message : result.messages) {
      // The pointer form of any_cast gives null for another type instead of throwing, so such a
      // message stays as it is. With f from int to string, an any holding 3 ends up holding the
      // string f(3).
      if (const Child* child = std::any_cast<Child>(&message)) message = (*mapper_)(*child);
    }
    return result;
  }

  Operation& outer_;
  MessageMapper<Child, Outer> mapper_;
};

// Owns the inner popup and its own share of the mapper, so mapping does not depend on the widget
// that created it.
template <class Child, class Outer>
class MappedPopup final : public Popup<Outer> {
 public:
  MappedPopup(std::unique_ptr<Popup<Child>> inner, MessageMapper<Child, Outer> mapper)
      : inner_(std::move(inner)), mapper_(std::move(mapper)) {}

  bool interactive() const override { return inner_->interactive(); }
  LayoutBox layout(const LayoutContext& context, Size window) override { return inner_->layout(context, window); }
  void draw(Painter& painter, const DrawContext& context, const LayoutBox& box, const Cursor& cursor) override {
    inner_->draw(painter, context, box, cursor);
  }
  void handle_event(const Event& event, const LayoutBox& box, const Cursor& cursor, EventShell<Outer>& shell) override {
    with_mapped_shell(shell, mapper_, [&](EventShell<Child>& inner) { inner_->handle_event(event, box, cursor, inner); });
  }
  CursorKind cursor_kind(const LayoutBox& box, const Cursor& cursor) const override {
    return inner_->cursor_kind(box, cursor);
  }
  void run_operation(const LayoutBox& box, Operation& operation) override {
    MappedOperation<Child, Outer> mapped(operation, mapper_);
    inner_->run_operation(box, mapped);
  }

 private:
  std::unique_ptr<Popup<Child>> inner_;
  MessageMapper<Child, Outer> mapper_;
};

// Adds no layer to the StateTree: tag, state and children are those of the inner widget.
// Reconciling therefore sees the same tag with or without the map, and the widget's state is kept
// when a view starts or stops mapping it.
template <class Child, class Outer>
class MappedWidget final : public Widget<Outer> {
 public:
  MappedWidget(Element<Child> inner, MessageMapper<Child, Outer> mapper)
      : inner_(std::move(inner)), mapper_(std::move(mapper)) {}

  SizeRules size_rule() const override { return inner().size_rule(); }
  SizeRules size_estimate() const override { return inner().size_estimate(); }
  LayoutBox layout(StateTree& node, const LayoutContext& context, const SizeLimits& limits) override {
    return inner().layout(node, context, limits);
  }
  void draw(StateTree& node, Painter& painter, const DrawContext& context, const LayoutBox& box,
            const Cursor& cursor) const override {
    inner().draw(node, painter, context, box, cursor);
  }
  StateTag state_tag() const override { return inner().state_tag(); }
  StateBox init_state() const override { return inner().init_state(); }
  std::vector<StateTree> child_states() const override { return inner().child_states(); }
  void reconcile(StateTree& node) const override { inner().reconcile(node); }
  void run_operation(StateTree& node, const LayoutBox& box, Operation& operation) override {
    MappedOperation<Child, Outer> mapped(operation, mapper_);
    inner().run_operation(node, box, mapped);
  }
  void handle_event(StateTree& node, const Event& event, const LayoutBox& box, const Cursor& cursor,
                    EventShell<Outer>& shell) override {
    with_mapped_shell(shell, mapper_,
                      [&](EventShell<Child>& inner_shell) { inner().handle_event(node, event, box, cursor, inner_shell); });
  }
  CursorKind cursor_kind(const StateTree& node, const LayoutBox& box, const Cursor& cursor) const override {
    return inner().cursor_kind(node, box, cursor);
  }
  PopupList<Outer> popup(StateTree& node, const LayoutBox& box) override {
    PopupList<Outer> result;
    // The order is kept because the runtime draws popups from first to last and offers events from
    // last to first.
    for (auto& popup : inner().popup(node, box)) {
      result.push_back(std::make_unique<MappedPopup<Child, Outer>>(std::move(popup), mapper_));
    }
    return result;
  }

 private:
  Widget<Child>& inner() { return inner_.widget(); }
  const Widget<Child>& inner() const { return inner_.widget(); }

  Element<Child> inner_;
  MessageMapper<Child, Outer> mapper_;
};

// Callable only on an rvalue because the widget is moved out; the element left behind holds null,
// and calling widget() on it would dereference that.
template <class Msg>
template <class F>
Element<std::invoke_result_t<F, Msg>> Element<Msg>::map(F f) && {
  using Outer = std::invoke_result_t<F, Msg>;
  // std::function needs a copyable callable, so f cannot hold move-only captures.
  auto mapper = std::make_shared<const std::function<Outer(Msg)>>(std::move(f));
  return Element<Outer>(std::make_unique<MappedWidget<Msg, Outer>>(std::move(*this), std::move(mapper)));
}

}  // namespace toolkit
