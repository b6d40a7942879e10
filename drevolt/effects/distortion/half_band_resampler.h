#pragma once
#include <array>
#include <cstddef>

#include "drevolt/state_visitor.h"

namespace drevolt {

// The two sub-samples of one input sample at twice the rate; `first` lies half a sample before
// `second`.
struct SubSamples {
  float first = 0.0f;
  float second = 0.0f;
};

inline constexpr std::size_t kHalfBandTaps = 32;

// The symmetric half-band kernel of the distortion's resampler, by the age of the ring entry it
// weights (0 = just written). Its taps sum to 0.5.
extern const std::array<float, kHalfBandTaps> kHalfBandKernel;

// Each ring holds its last kHalfBandTaps inputs twice over, so that they always lie side by side
// from oldest to newest and the kernel runs over them in vector lanes: four partial sums, added
// in a fixed order. That differs from one running sum only by rounding, far below hearing, and
// gives the same bits on every machine.

// Two-times polyphase upsampler: the odd phase is the kernel, the even phase a plain delay of
// 15 samples. Audio thread; plain value.
class HalfBandUpsampler {
 public:
  SubSamples process(float x);

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const float>(ring_));
  }

 private:
  std::array<float, 2 * kHalfBandTaps> ring_{};
  std::size_t write_index_ = 0;
};

// Two-times polyphase downsampler matching the upsampler; together they delay the signal by
// exactly 31 samples. Audio thread; plain value.
class HalfBandDownsampler {
 public:
  float process(SubSamples y);

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const float>(first_));
    visit(std::span<const float>(second_));
  }

 private:
  std::array<float, 2 * kHalfBandTaps> first_{};
  std::array<float, 2 * kHalfBandTaps> second_{};
  std::size_t write_index_ = 0;
};

}  // namespace drevolt
