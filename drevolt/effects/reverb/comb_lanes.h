#pragma once
// The room's comb step, written once over a lane type (drevolt/lane_types.h) so that its SSE2
// and AVX2 builds run the same float operations in the same order on every comb.
#include <cstddef>
#include <cstring>

#include "drevolt/effects/reverb/flush_lanes.h"

namespace drevolt {

inline constexpr std::size_t kRoomCombs = 16;

// One sample of the room's combs as plain arrays of kRoomCombs, left combs first: plain
// pointers, so the AVX2 build calls no inline function that other files share.
struct CombStep {
  const float* decay;
  const float* bright;
  const float* dark;     // 1 - bright
  const float* damping;
  const float* pass;     // 1 - damping
  const float* taps;     // what each line read, v
  float* damping_states;
  float* writes;         // what each line takes
  float input;
};

template <class Lanes>
typename Lanes::Floats load_lanes(const float* from) {
  typename Lanes::Floats lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}

template <class Lanes>
void store_lanes(float* to, typename Lanes::Floats lanes) {
  std::memcpy(to, &lanes, sizeof lanes);
}

// Per comb: state = flush(pass v + damping state), write = flush(decay (bright v + dark state) + input).
// By value: the pointers then stay in registers, as no store through them can reach a copy.
template <class Lanes>
void step_combs(CombStep step) {
  for (std::size_t c = 0; c < kRoomCombs; c += Lanes::kWidth) {
    const auto v = load_lanes<Lanes>(step.taps + c);
    const auto state = flush_non_normal_lanes<Lanes>(load_lanes<Lanes>(step.pass + c) * v +
                                                     load_lanes<Lanes>(step.damping + c) *
                                                         load_lanes<Lanes>(step.damping_states + c));
    store_lanes<Lanes>(step.damping_states + c, state);
    const auto loop = load_lanes<Lanes>(step.bright + c) * v + load_lanes<Lanes>(step.dark + c) * state;
    store_lanes<Lanes>(step.writes + c,
                       flush_non_normal_lanes<Lanes>(load_lanes<Lanes>(step.decay + c) * loop + step.input));
  }
}

// The AVX2 build; only where vector_path_supported(VectorPath::kAvx2).
void step_combs_avx2(CombStep step);

}  // namespace drevolt
