#pragma once
// A read-only walk over the running float and double state of the audio objects: filter
// memories, delay-line cells, envelope followers. Tests visit it (for instance to count
// subnormals after a long tail); the audio path never does. A type that takes part has
//   template <StateVisitor Visitor> void visit_state(Visitor& visit) const;
// which hands its own values to `visit` as spans and forwards to its parts.
#include <span>

namespace drevolt {

template <typename Visitor>
concept StateVisitor = requires(Visitor& visit, std::span<const float> floats, std::span<const double> doubles) {
  visit(floats);
  visit(doubles);
};

// Single float or double members, one span each.
template <StateVisitor Visitor, typename... Values>
void visit_values(Visitor& visit, const Values&... values) {
  (visit(std::span<const Values>(&values, 1)), ...);
}

// Parts that have their own visit_state.
template <StateVisitor Visitor, typename... Parts>
void visit_parts(Visitor& visit, const Parts&... parts) {
  (parts.visit_state(visit), ...);
}

}  // namespace drevolt
