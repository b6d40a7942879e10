#pragma once
// One cycle of a band-limited rising ramp, read with a 32-bit phase and linear interpolation.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace drevolt {

class SawTable {
 public:
  // `partials` harmonics (at least 1) in `length` samples (a power of two, 2048..65536).
  // Main thread: allocates and sums the series.
  SawTable(uint32_t partials, uint32_t length);

  // The ramp at a phase where a full u32 turn is one cycle; audio thread, no allocation. The
  // step to the next sample is taken as next minus this one, in single precision.
  float read(uint32_t phase) const {
    const uint32_t j = index(phase);
    return values_[j] + (values_[j + 1] - values_[j]) * fraction(phase);
  }
  // The two halves of a read, for callers that batch many phases.
  uint32_t index(uint32_t phase) const { return phase >> shift_; }  // always below the length
  float fraction(uint32_t phase) const {
    // The bits below the index are fewer than 24: exact as a signed integer and as a float.
    return static_cast<float>(static_cast<int32_t>(phase & frac_mask_)) * frac_scale_;
  }

  uint32_t partials() const { return partials_; }
  std::size_t length() const { return length_; }
  float sample(std::size_t i) const { return values_[i]; }
  uint32_t shift() const { return shift_; }
  uint32_t frac_mask() const { return frac_mask_; }
  float frac_scale() const { return frac_scale_; }
  // length() + 1 values: the last repeats the first, so that a read at the last index needs no
  // wrap of its own.
  const float* values() const { return values_.data(); }

 private:
  std::vector<float> values_;
  std::size_t length_;
  uint32_t shift_;      // 32 - log2(length): phase >> shift_ is the table index
  uint32_t frac_mask_;  // the phase bits below the index
  float frac_scale_;    // 2^-shift_, exact in float
  uint32_t partials_;
};

}  // namespace drevolt
