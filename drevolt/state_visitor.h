#pragma once
// A read-only walk over the running float and double state of the audio objects: filter
// memories, delay-line cells, envelope followers. Tests visit it (for instance to count
// subnormals after a long tail); the audio path never does. A type that takes part has
//   template <StateVisitor Visitor> void visit_state(Visitor& visit) const;
// which hands its own values to `visit` as spans and forwards to its parts through visit_parts
// or visit_each. A visitor that wants to say where a value lives may also have
//   template <typename Part> void enter(std::size_t index);  void leave();
// around each such part; `index` is the part's place among the parts handed on together.
#include <cstddef>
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

// One part that has its own visit_state, announced to a visitor that follows the path.
template <StateVisitor Visitor, typename Part>
void visit_part(Visitor& visit, const Part& part, std::size_t index) {
  if constexpr (requires { visit.template enter<Part>(index); visit.leave(); }) {
    visit.template enter<Part>(index);
    part.visit_state(visit);
    visit.leave();
  } else {
    part.visit_state(visit);
  }
}

// Parts that have their own visit_state.
template <StateVisitor Visitor, typename... Parts>
void visit_parts(Visitor& visit, const Parts&... parts) {
  std::size_t index = 0;
  (visit_part(visit, parts, index++), ...);
}

// Every part of an array or other range of parts, in order.
template <StateVisitor Visitor, typename Parts>
void visit_each(Visitor& visit, const Parts& parts) {
  std::size_t index = 0;
  for (const auto& part : parts) visit_part(visit, part, index++);
}

}  // namespace drevolt
