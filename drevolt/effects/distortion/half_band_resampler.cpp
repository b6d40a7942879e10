#include "drevolt/effects/distortion/half_band_resampler.h"

#include <xmmintrin.h>

namespace drevolt {

namespace {

constexpr std::size_t kAgeMask = kHalfBandTaps - 1;
static_assert((kHalfBandTaps & kAgeMask) == 0, "the rings wrap with a mask");
// The kernel's centre lies between ages 15 and 16; the plain-delay phase sits on its near side
// when upsampling and on its far side when downsampling.
constexpr std::size_t kUpDelayAge = 15;
constexpr std::size_t kDownDelayAge = 16;

constexpr std::array<float, kHalfBandTaps / 2> kKernelHalf = {
    -0.000015030151f, 0.000078649871f, -0.00022725627f, 0.00051963807f, -0.00103572f,  0.0018792506f,
    -0.0031812463f,   0.0051064654f,   -0.0078678047f,  0.011759299f,   -0.017233156f, 0.025089966f,
    -0.037007011f,    0.057346255f,    -0.10220145f,    0.31698915f};

constexpr std::array<float, kHalfBandTaps> mirrored(const std::array<float, kHalfBandTaps / 2>& half) {
  std::array<float, kHalfBandTaps> kernel{};
  for (std::size_t a = 0; a < half.size(); ++a) {
    kernel[a] = half[a];
    kernel[kHalfBandTaps - 1 - a] = half[a];
  }
  return kernel;
}

// Stores x at `index` of a doubled ring, in both halves.
void store_twice(std::array<float, 2 * kHalfBandTaps>& ring, std::size_t index, float x) {
  ring[index] = x;
  ring[index + kHalfBandTaps] = x;
}

// The kernel applied to the inputs whose newest entry sits at `newest` of a doubled ring. They
// lie oldest first from newest + 1 on, and the kernel is symmetric, so the tap of age a weights
// the entry a places from the oldest.
float convolve(const std::array<float, 2 * kHalfBandTaps>& ring, std::size_t newest) {
  const float* inputs = &ring[newest + 1];
  __m128 sums = _mm_setzero_ps();
  for (std::size_t i = 0; i < kHalfBandTaps; i += 4) {
    sums = _mm_add_ps(sums, _mm_mul_ps(_mm_loadu_ps(&kHalfBandKernel[i]), _mm_loadu_ps(inputs + i)));
  }
  alignas(16) std::array<float, 4> lanes;
  _mm_store_ps(lanes.data(), sums);
  return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]);
}

}  // namespace

const std::array<float, kHalfBandTaps> kHalfBandKernel = mirrored(kKernelHalf);

SubSamples HalfBandUpsampler::process(float x) {
  const std::size_t newest = write_index_;
  store_twice(ring_, newest, x);
  write_index_ = (newest + 1) & kAgeMask;
  // The taps sum to 0.5, so the interpolated phase is doubled to unity gain.
  return {2.0f * convolve(ring_, newest), ring_[(newest - kUpDelayAge) & kAgeMask]};
}

float HalfBandDownsampler::process(SubSamples y) {
  const std::size_t newest = write_index_;
  store_twice(first_, newest, y.first);
  store_twice(second_, newest, y.second);
  write_index_ = (newest + 1) & kAgeMask;
  return 0.5f * second_[(newest - kDownDelayAge) & kAgeMask] + convolve(first_, newest);
}

}  // namespace drevolt
