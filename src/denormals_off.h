#pragma once
#include <xmmintrin.h>

namespace vornikel {

// Flush-to-zero and denormals-are-zero for the scope of one process call: subnormal filter
// states would cost far more than their inaudible precision. The caller's mode is restored.
class DenormalsOff {
 public:
  static constexpr unsigned kFlushToZero = 0x8000;
  static constexpr unsigned kDenormalsAreZero = 0x0040;

  DenormalsOff() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | kFlushToZero | kDenormalsAreZero); }
  ~DenormalsOff() { _mm_setcsr(saved_); }
  DenormalsOff(const DenormalsOff&) = delete;
  DenormalsOff& operator=(const DenormalsOff&) = delete;

 private:
  unsigned saved_;
};

}  // namespace vornikel
