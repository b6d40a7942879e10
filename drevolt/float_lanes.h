#pragma once
// Four floats side by side in one SSE register, for blocks that run a few like paths a sample.
// Each helper does on every lane the float operation of its scalar namesake, so every lane holds
// the bits the scalar code gives. Only files built for plain x86-64 include this: an AVX2 build
// of these inline functions could be the copy the linker keeps (see octave_render.h).
#include <xmmintrin.h>

#include <cstdint>

namespace drevolt::lanes {

typedef float Floats4 __attribute__((vector_size(16)));
typedef int32_t Ints4 __attribute__((vector_size(16)));

inline Floats4 splat(float x) { return Floats4{x, x, x, x}; }

inline Floats4 sqrt(Floats4 x) { return _mm_sqrt_ps(x); }

inline Floats4 abs(Floats4 x) {
  return reinterpret_cast<Floats4>(reinterpret_cast<Ints4>(x) & 0x7FFFFFFF);
}

// nan_max(x, lo) for a number lo: a NaN lane gives lo.
inline Floats4 nan_max(Floats4 x, float lo) { return x > lo ? x : splat(lo); }

// safe_clamp for lo <= hi: a NaN lane gives lo.
inline Floats4 safe_clamp(Floats4 x, float lo, float hi) {
  const Floats4 upper = x > hi ? splat(hi) : x;
  return x >= lo ? upper : splat(lo);
}

// The whole part of lanes already clamped to 0 .. 2^31 - 1, truncated as the scalar casts do.
inline Ints4 truncate(Floats4 x) { return __builtin_convertvector(x, Ints4); }
inline Floats4 to_floats(Ints4 x) { return __builtin_convertvector(x, Floats4); }

// Rows to columns: lane j of rows[i] becomes lane i of the result's row j.
inline void transpose(Floats4 (&rows)[4]) {
  const Floats4 t0 = __builtin_shufflevector(rows[0], rows[1], 0, 4, 1, 5);
  const Floats4 t1 = __builtin_shufflevector(rows[2], rows[3], 0, 4, 1, 5);
  const Floats4 t2 = __builtin_shufflevector(rows[0], rows[1], 2, 6, 3, 7);
  const Floats4 t3 = __builtin_shufflevector(rows[2], rows[3], 2, 6, 3, 7);
  rows[0] = __builtin_shufflevector(t0, t1, 0, 1, 4, 5);
  rows[1] = __builtin_shufflevector(t0, t1, 2, 3, 6, 7);
  rows[2] = __builtin_shufflevector(t2, t3, 0, 1, 4, 5);
  rows[3] = __builtin_shufflevector(t2, t3, 2, 3, 6, 7);
}

}  // namespace drevolt::lanes
