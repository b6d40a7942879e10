#pragma once

// Overloaded: one visitor out of several lambdas, for std::visit over the message variants.

namespace toolkit {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
// Spelled out: clang 14 does not deduce an aggregate's template arguments by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace toolkit
