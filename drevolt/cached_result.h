#pragma once
// A per-sample value that needs a transcendental function, kept with the inputs it was computed
// from. Audio thread; no allocation.
#include <bit>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace drevolt {

// Equal bits, not equal values: a NaN input matches itself, and -0 is told from +0, so a cached
// result is always exactly what a fresh call would give.
template <typename T>
bool same_bits(T a, T b) {
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else if constexpr (std::is_enum_v<T>) {
    return a == b;
  } else {
    static_assert(std::is_integral_v<T>);
    return a == b;
  }
}

// The last result of the pure function `Function`, recomputed only when an argument changes. An
// argument of a record type needs a same_bits of its own beside the record.
template <auto Function>
class CachedResult;

template <typename Result, typename... Args, Result (*Function)(Args...)>
class CachedResult<Function> {
 public:
  Result operator()(Args... args) {
    if (!valid_ || !same_inputs(args...)) {
      result_ = Function(args...);
      inputs_ = {args...};
      valid_ = true;
    }
    return result_;
  }

 private:
  bool same_inputs(Args... args) const {
    return std::apply([&](auto... cached) { return (same_bits(cached, args) && ...); }, inputs_);
  }

  std::tuple<std::decay_t<Args>...> inputs_{};
  Result result_{};
  bool valid_ = false;
};

}  // namespace drevolt
