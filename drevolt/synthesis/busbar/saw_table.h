#pragma once
// One cycle of a band-limited rising ramp, read with a 32-bit phase and linear interpolation.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace drevolt {

// Sample j of a table and its step to sample j + 1 (the last wraps to the first), so that a
// read needs one lookup and no wrap of its own. No member initialisers: the render keeps
// scratch arrays of these and should not pay for zeroing them.
struct SawSegment {
  float value;
  float slope;
};

class SawTable {
 public:
  // `partials` harmonics (at least 1) in `length` samples (a power of two, 2048..65536).
  // Main thread: allocates and sums the series.
  SawTable(uint32_t partials, uint32_t length);

  // The ramp at a phase where a full u32 turn is one cycle; audio thread, no allocation.
  float read(uint32_t phase) const {
    const SawSegment& s = segment(index(phase));
    return s.value + s.slope * fraction(phase);
  }
  // The two halves of a read, for callers that batch many phases.
  uint32_t index(uint32_t phase) const { return phase >> shift_; }  // always below the length
  float fraction(uint32_t phase) const {
    // The bits below the index are fewer than 24: exact as a signed integer and as a float.
    return static_cast<float>(static_cast<int32_t>(phase & frac_mask_)) * frac_scale_;
  }
  const SawSegment& segment(uint32_t index) const { return segments_[index]; }

  uint32_t partials() const { return partials_; }
  std::size_t length() const { return segments_.size(); }
  float sample(std::size_t i) const { return segments_[i].value; }
  uint32_t shift() const { return shift_; }
  uint32_t frac_mask() const { return frac_mask_; }
  float frac_scale() const { return frac_scale_; }
  const SawSegment* segments() const { return segments_.data(); }

 private:
  std::vector<SawSegment> segments_;
  uint32_t shift_;      // 32 - log2(length): phase >> shift_ is the table index
  uint32_t frac_mask_;  // the phase bits below the index
  float frac_scale_;    // 2^-shift_, exact in float
  uint32_t partials_;
};

}  // namespace drevolt
