#pragma once
// flush_non_normal (drevolt/safe_math.h) on four lanes at once, for the reverbs' vector steps.
#include <emmintrin.h>

#include <limits>

namespace drevolt {

// Each lane that is zero, subnormal, infinite or NaN becomes +0; a normal lane stays as it is.
inline __m128 flush_non_normal4(__m128 x) {
  const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), x);
  const __m128 normal = _mm_and_ps(_mm_cmpge_ps(magnitude, _mm_set1_ps(std::numeric_limits<float>::min())),
                                   _mm_cmple_ps(magnitude, _mm_set1_ps(std::numeric_limits<float>::max())));
  return _mm_and_ps(x, normal);
}

}  // namespace drevolt
