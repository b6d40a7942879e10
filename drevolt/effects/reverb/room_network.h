#pragma once
#include <array>

#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/delay/tank_branch.h"
#include "drevolt/effects/reverb/line_run.h"
#include "drevolt/effects/reverb/room_lanes.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/vector_path.h"

namespace drevolt {

// Eight parallel damped combs per side on a mono input, then four series allpasses per side.
// The right side's lengths are the left's plus 23 samples at 44100 Hz, which decorrelates them.
// Each comb reads v from its line, then its damping state becomes (1 - damping) v + damping
// state and its line takes decay (bright v + (1 - bright) state) + input, both flushed. The
// lines step four or eight lanes at once (see room_lanes.h), with the same operations in the
// same order.
struct RoomNetwork {
  static constexpr std::size_t kCombs = kRoomCombs;

  std::array<std::size_t, kCombs> comb_lengths{};              // left first
  std::array<std::size_t, kRoomAllpasses> allpass_lengths{};  // left first
  // Every line, the combs then the allpasses, each of length + kLineSlack cells.
  LineRun<kRoomLines> lines;
  std::array<TankInputs, kCombs> comb_inputs{};  // left combs first
  DampedLoopTerms<kCombs> comb_terms;  // comb_inputs by term, for the lanes; set with them
  std::array<float, kCombs> damping_states{};  // left combs first
  float output_gain = 0.0f;
  // The lines' vector path: the fastest the processor runs, chosen when built.
  VectorPath vector_path = VectorPath::kSse2;

  // Main thread: takes the lines from `arena`.
  static RoomNetwork build(float sample_rate, LineArena& arena);
  // `path` where the processor runs it, else SSE2; every path renders the same bits.
  void set_vector_path(VectorPath path) { vector_path = supported_or_sse2(path); }

  StereoFrame process(float left, float right);
  void set_decay(float decay_s, float damping_pole, float sample_rate);
  void clear();
};

}  // namespace drevolt
