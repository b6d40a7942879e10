#pragma once
// One sample of the room network, written once over a lane type (drevolt/lane_types.h) so that
// its SSE2 and AVX2 builds run the same float operations in the same order on every line.
#include <cstddef>

#include "drevolt/effects/reverb/damped_loops.h"
#include "drevolt/effects/reverb/flush_lanes.h"
#include "drevolt/effects/reverb/line_lanes.h"
#include "drevolt/effects/stereo_frame.h"

namespace drevolt {

inline constexpr std::size_t kRoomCombs = 16;      // eight a side, left first, in parallel
inline constexpr std::size_t kRoomAllpasses = 8;   // four a side, left first, in series
inline constexpr std::size_t kRoomLines = kRoomCombs + kRoomAllpasses;
inline constexpr float kRoomAllpassGain = 0.5f;

// The inputs and state of one sample as plain arrays, per comb or per line (the combs, then the
// allpasses): plain pointers, so the AVX2 build calls no inline function that other files share.
struct RoomStep {
  DampedLoopLanes combs;
  LaneLines lines;  // each of length + kLineSlack cells
  float input;      // the mono feed of the combs
};

// Each comb's line takes its damped loop plus the input, flushed.
template <class Lanes>
void step_combs(const RoomStep& step, const float* taps, float* writes) {
  using Floats = typename Lanes::Floats;
  for (std::size_t c = 0; c < kRoomCombs; c += Lanes::kWidth) {
    const Floats loop = damp_loops<Lanes>(step.combs, c, load_lanes<Lanes, Floats>(taps + c));
    store_lanes<Lanes>(writes + c, flush_non_normal_lanes<Lanes>(loop + step.input));
  }
}

// Each side's comb sum through its four allpasses in series, the two sides in the first two
// lanes of `Pair`: each line takes flush(x + gain v), and x becomes v - x.
template <class Pair>
StereoFrame step_allpasses(const float* taps, float* writes) {
  using Floats = typename Pair::Floats;
  constexpr std::size_t kSide = kRoomAllpasses / 2;
  constexpr std::size_t kLeft = kRoomCombs;
  constexpr std::size_t kRight = kRoomCombs + kSide;
  float comb_left = 0.0f;
  float comb_right = 0.0f;
  for (std::size_t i = 0; i < kRoomCombs / 2; ++i) comb_left += taps[i];
  for (std::size_t i = kRoomCombs / 2; i < kRoomCombs; ++i) comb_right += taps[i];
  Floats x = {comb_left, comb_right};
  for (std::size_t k = 0; k < kSide; ++k) {
    const Floats v = {taps[kLeft + k], taps[kRight + k]};
    const Floats w = flush_non_normal_lanes<Pair>(x + kRoomAllpassGain * v);
    writes[kLeft + k] = w[0];
    writes[kRight + k] = w[1];
    x = v - x;
  }
  return {x[0], x[1]};
}

// The room's sample before its output gain: `Lanes` steps the lines and combs, `Pair` (four
// lanes or more) the two allpass chains. By value: the pointers then stay in registers, as no
// store through them can reach a copy.
template <class Lanes, class Pair>
StereoFrame step_room(RoomStep step) {
  float taps[kRoomLines];
  float writes[kRoomLines];
  read_full_lengths<Lanes>(step.lines, 0, kRoomLines, taps);
  step_combs<Lanes>(step, taps, writes);
  const StereoFrame out = step_allpasses<Pair>(taps, writes);
  write_lines<Lanes>(step.lines, kRoomLines, writes);
  return out;
}

// The AVX2 build; only where vector_path_supported(VectorPath::kAvx2).
StereoFrame step_room_avx2(RoomStep step);

}  // namespace drevolt
