#pragma once
#include <array>
#include <cstddef>

#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/delay/tank_branch.h"
#include "drevolt/effects/reverb/quadrature_lfo.h"
#include "drevolt/effects/reverb/reverb_stages.h"
#include "drevolt/effects/stereo_frame.h"

namespace drevolt {

// Eight-line feedback delay network: prime line lengths, each line's read position swept by its
// own slow oscillator, mixed by an 8 x 8 Hadamard matrix, fed through four input allpasses a side.
// After the reads the lines are stepped in two vectors of four, with the same operations in the
// same order as line by line.
struct HallNetwork {
  std::array<DelayLine, 8> lines;
  std::array<AllpassFilter, 4> left_allpasses;
  std::array<AllpassFilter, 4> right_allpasses;
  std::array<std::size_t, 8> lengths{};
  std::array<float, 8> damping_states{};
  std::array<TankInputs, 8> line_inputs{};
  // The loop settings of line_inputs by term, for the vectors; set with them.
  struct LineTerms {
    std::array<float, 8> decay{};
    std::array<float, 8> bright{};
    std::array<float, 8> dark{};  // 1 - bright
    std::array<float, 8> damping{};
    std::array<float, 8> pass{};  // 1 - damping
  } line_terms;
  std::array<QuadratureLfo, 8> oscillators{};
  float depth = 0.0f;  // samples of read-position sweep either way
  float output_gain = 0.0f;

  // Main thread: takes the lines from `arena`.
  static HallNetwork build(float sample_rate, LineArena& arena);

  StereoFrame process(float left, float right);
  void set_decay(float decay_s, float damping_pole, float sample_rate);
  // Clears the signal; the oscillators keep their phases.
  void clear();
};

}  // namespace drevolt
