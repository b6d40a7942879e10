#pragma once
// One cycle of a band-limited rising ramp, read with a 32-bit phase and linear interpolation.
#include <cstdint>
#include <vector>

namespace drevolt {

class SawTable {
 public:
  // `partials` harmonics (at least 1) in `length` samples (a power of two, 2048..65536).
  // Main thread: allocates and sums the series.
  SawTable(uint32_t partials, uint32_t length);

  // The ramp at a phase where a full u32 turn is one cycle; audio thread, no allocation.
  float read(uint32_t phase) const {
    const uint32_t index = phase >> shift_;
    const uint32_t mask = static_cast<uint32_t>(samples_.size()) - 1;
    const float a = samples_[index & mask];
    const float b = samples_[(index + 1) & mask];
    const float frac = static_cast<float>(phase & frac_mask_) * frac_scale_;
    return a + (b - a) * frac;
  }

  uint32_t partials() const { return partials_; }
  const std::vector<float>& samples() const { return samples_; }
  uint32_t shift() const { return shift_; }

 private:
  std::vector<float> samples_;
  uint32_t shift_;      // 32 - log2(length): phase >> shift_ is the table index
  uint32_t frac_mask_;  // the phase bits below the index
  float frac_scale_;    // 2^-shift_, exact in float
  uint32_t partials_;
};

}  // namespace drevolt
