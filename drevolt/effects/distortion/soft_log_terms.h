#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace drevolt {

// log1p(exp(-2|z|)), the part of the soft shape's antiderivative that needs transcendentals.
float soft_log_term(float z);

// soft_log_term for the last two inputs it was asked for. The shaper's mean over [v_prev, v]
// needs the term at both ends, and each end is also an end of the neighbouring interval, so
// most terms are asked for twice. Kept by bits, so a kept term is exactly a fresh one. Audio
// thread; plain value.
class SoftLogTerms {
 public:
  float operator()(float z) {
    const uint32_t bits = std::bit_cast<uint32_t>(z);
    for (std::size_t i = 0; i < 2; ++i) {
      if (valid_[i] && bits_[i] == bits) return terms_[i];
    }
    ++computed_;
    const std::size_t slot = next_;
    next_ = 1 - next_;
    bits_[slot] = bits;
    terms_[slot] = soft_log_term(z);
    valid_[slot] = true;
    return terms_[slot];
  }

  // How many terms were computed rather than kept, so a check can see the keeping work.
  uint64_t computed() const { return computed_; }

 private:
  std::array<uint32_t, 2> bits_{};
  std::array<float, 2> terms_{};
  std::array<bool, 2> valid_{};
  std::size_t next_ = 0;
  uint64_t computed_ = 0;
};

}  // namespace drevolt
