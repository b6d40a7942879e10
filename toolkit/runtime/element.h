#pragma once

// Element: one node of a view, owning its widget. Views are trees of elements built anew after every
// update; `map` turns an element that publishes Child messages into one that publishes Outer messages,
// so a parent view embeds a child view. Messages are copyable values.
//
// The free functions below build and reconcile StateTree nodes for widgets and their children; containers
// call them from child_states and reconcile.

#include <cassert>
#include <concepts>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/runtime/state_tree.h"
#include "toolkit/runtime/widget.h"

namespace toolkit {

template <class Msg>
class Element {
 public:
  using Message = Msg;

  template <class W>
    requires std::derived_from<W, Widget<Msg>>
  // Implicit, so views write a widget wherever an element goes.
  Element(W widget) : widget_(std::make_unique<W>(std::move(widget))) {}
  explicit Element(std::unique_ptr<Widget<Msg>> widget) : widget_(std::move(widget)) { assert(widget_ != nullptr); }

  Widget<Msg>& widget() { return *widget_; }
  const Widget<Msg>& widget() const { return *widget_; }

  // The same element publishing f(message) for every message it would publish. f: Msg -> Outer.
  template <class F>
  Element<std::invoke_result_t<F, Msg>> map(F f) &&;

 private:
  std::unique_ptr<Widget<Msg>> widget_;
};

// A fresh node for the widget: its tag, init_state and child_states.
template <class Msg>
StateTree make_state_tree(const Widget<Msg>& widget) {
  StateTree node;
  node.tag = widget.state_tag();
  node.state = widget.init_state();
  node.children = widget.child_states();
  return node;
}

// Keeps the node when the widget's tag matches it (and lets the widget reconcile its children), else
// replaces it with a fresh one.
template <class Msg>
void reconcile_state(StateTree& node, const Widget<Msg>& widget) {
  if (node.tag == widget.state_tag()) {
    widget.reconcile(node);
  } else {
    node = make_state_tree(widget);
  }
}

// Fresh nodes for a list of children.
template <class Msg>
std::vector<StateTree> child_states_of(std::span<const Element<Msg>> children) {
  std::vector<StateTree> nodes;
  nodes.reserve(children.size());
  for (const Element<Msg>& child : children) nodes.push_back(make_state_tree(child.widget()));
  return nodes;
}

// Matches nodes to children by position: surplus nodes are dropped, existing ones reconciled with their
// child in order, missing ones created from the remaining children.
template <class Msg>
void reconcile_children(std::vector<StateTree>& nodes, std::span<const Element<Msg>> children) {
  if (nodes.size() > children.size()) nodes.resize(children.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) reconcile_state(nodes[i], children[i].widget());
  for (std::size_t i = nodes.size(); i < children.size(); ++i) nodes.push_back(make_state_tree(children[i].widget()));
}

}  // namespace toolkit

#include "toolkit/runtime/element_map.h"
