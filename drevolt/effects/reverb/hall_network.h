#pragma once
#include <array>
#include <cstddef>

#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/delay/tank_branch.h"
#include "drevolt/effects/reverb/hall_lanes.h"
#include "drevolt/effects/reverb/line_run.h"
#include "drevolt/effects/reverb/quadrature_lfo.h"
#include "drevolt/effects/stereo_frame.h"
#include "drevolt/vector_path.h"

namespace drevolt {

// Eight-line feedback delay network: prime line lengths, each line's read position swept by its
// own slow oscillator, mixed by an 8 x 8 Hadamard matrix, fed through four input allpasses a side.
// The lines step four or eight lanes at once (see hall_lanes.h), with the same operations in the
// same order as line by line.
struct HallNetwork {
  static constexpr std::size_t kLines = kHallLines + kHallAllpasses;

  std::array<std::size_t, kHallLines> lengths{};
  std::array<std::size_t, kHallAllpasses> allpass_lengths{};  // left first
  // Every line, the feedback lines then the allpasses. A feedback line holds its length, the
  // sweep's cells and kLineSlack; an allpass, its length and kLineSlack.
  LineRun<kLines> lines;
  // Each feedback line's read: centred at length - 1, reaching at most size - 3.
  std::array<float, kHallLines> read_bases{};
  std::array<float, kHallLines> read_uppers{};
  std::array<float, kHallLines> damping_states{};
  std::array<TankInputs, kHallLines> line_inputs{};
  DampedLoopTerms<kHallLines> line_terms;  // line_inputs by term, for the lanes; set with them
  QuadratureLfoBank<kHallLines> oscillators;  // one a line
  float depth = 0.0f;  // samples of read-position sweep either way
  float output_gain = 0.0f;
  // The lines' vector path: the fastest the processor runs, chosen when built.
  VectorPath vector_path = VectorPath::kSse2;

  // Main thread: takes the lines from `arena`.
  static HallNetwork build(float sample_rate, LineArena& arena);
  // `path` where the processor runs it, else SSE2; every path renders the same bits.
  void set_vector_path(VectorPath path) { vector_path = supported_or_sse2(path); }

  StereoFrame process(float left, float right);
  void set_decay(float decay_s, float damping_pole, float sample_rate);
  // Clears the signal; the oscillators keep their phases.
  void clear();
};

}  // namespace drevolt
