#pragma once
#include <array>
#include <cstddef>

#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/delay/tank_branch.h"
#include "drevolt/effects/reverb/quadrature_lfo.h"
#include "drevolt/effects/reverb/reverb_stages.h"
#include "drevolt/effects/stereo_frame.h"

namespace drevolt {

// One signed output tap of the plate. Line index: 0..2 the left branch's first delay, second
// allpass and second delay, 3..5 the same lines of the right branch.
struct PlateTap {
  std::size_t line_index = 0;
  std::size_t position = 0;  // samples
  float sign = 1.0f;
};

// The branch lengths are tabled at 29761 Hz: the modulated allpass, the first delay, the fixed
// allpass and the second delay. `headroom` extra cells let the modulated allpass's read swing.
TankBranch scaled_delay_line(const std::array<std::size_t, 4>& lengths, std::size_t headroom, float sample_rate,
                             LineArena& arena);

// Tap positions tabled at 29761 Hz, scaled to the rate (at least 2).
std::array<PlateTap, 7> scale_plate_taps(const std::array<PlateTap, 7>& taps, float sample_rate);

// Figure-eight plate: four input diffusers, two modulated tank branches that feed each other,
// and seven signed output taps per side.
struct PlateNetwork {
  std::array<AllpassFilter, 4> diffusers;
  TankBranch left_branch;
  TankBranch right_branch;
  std::array<PlateTap, 7> left_taps{};
  std::array<PlateTap, 7> right_taps{};
  TankInputs tank_inputs{};
  float cross_feed_gain = 0.0f;
  QuadratureLfo oscillator{};
  float excursion = 0.0f;  // samples of allpass read swing either way
  float output_gain = 0.0f;

  // Main thread: takes the lines from `arena`.
  static PlateNetwork build(float sample_rate, LineArena& arena);

  StereoFrame process(float left, float right);
  void set_decay(float decay_s, float damping_pole);
  // Clears the signal; the oscillator keeps its phase.
  void clear();

 private:
  float read_taps(const std::array<PlateTap, 7>& taps) const;
  const DelayLine& tap_line(std::size_t line_index) const;
};

}  // namespace drevolt
