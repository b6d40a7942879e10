#pragma once

// The operations every container shares: its children paired with their StateTree nodes and boxes by
// position, stopping at the shortest of the three lists.

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "toolkit/runtime/element.h"

namespace toolkit {

inline std::size_t paired_count(std::size_t children, const StateTree& node, const LayoutBox& box) {
  return std::min({children, node.children.size(), box.children.size()});
}

template <class Msg>
void draw_children(std::span<const Element<Msg>> children, StateTree& node, Painter& painter,
                   const DrawContext& context, const LayoutBox& box, const Cursor& cursor) {
  const std::size_t count = paired_count(children.size(), node, box);
  for (std::size_t i = 0; i < count; ++i) {
    children[i].widget().draw(node.children[i], painter, context, box.children[i], cursor);
  }
}

// Broadcast: every child gets the event, whether an earlier sibling captured it or not.
template <class Msg>
void handle_children(std::span<Element<Msg>> children, StateTree& node, const Event& event, const LayoutBox& box,
                     const Cursor& cursor, EventShell<Msg>& shell) {
  const std::size_t count = paired_count(children.size(), node, box);
  for (std::size_t i = 0; i < count; ++i) {
    children[i].widget().handle_event(node.children[i], event, box.children[i], cursor, shell);
  }
}

// The greatest kind any child asks for; the default with no child.
template <class Msg>
CursorKind cursor_of_children(std::span<const Element<Msg>> children, const StateTree& node, const LayoutBox& box,
                              const Cursor& cursor) {
  CursorKind kind = CursorKind::Default;
  const std::size_t count = paired_count(children.size(), node, box);
  for (std::size_t i = 0; i < count; ++i) {
    kind = std::max(kind, children[i].widget().cursor_kind(node.children[i], box.children[i], cursor));
  }
  return kind;
}

template <class Msg>
PopupList<Msg> popups_of_children(std::span<Element<Msg>> children, StateTree& node, const LayoutBox& box) {
  PopupList<Msg> popups;
  const std::size_t count = paired_count(children.size(), node, box);
  for (std::size_t i = 0; i < count; ++i) {
    for (auto& popup : children[i].widget().popup(node.children[i], box.children[i])) popups.push_back(std::move(popup));
  }
  return popups;
}

// Announces the container with its facts, then lets the operation visit the children.
template <class Msg>
void operate_children(std::span<Element<Msg>> children, StateTree& node, const LayoutBox& box, Operation& operation,
                      const WidgetFacts& facts) {
  operation.container(facts, [&](Operation& inner) {
    const std::size_t count = paired_count(children.size(), node, box);
    for (std::size_t i = 0; i < count; ++i) children[i].widget().run_operation(node.children[i], box.children[i], inner);
  });
}

// The children's estimates, in order.
template <class Msg>
std::vector<SizeRules> estimates_of(std::span<const Element<Msg>> children) {
  std::vector<SizeRules> estimates;
  estimates.reserve(children.size());
  for (const Element<Msg>& child : children) estimates.push_back(child.widget().size_estimate());
  return estimates;
}

}  // namespace toolkit
