#pragma once
#include <cstddef>

#include "drevolt/effects/delay/delay_line.h"

namespace drevolt {

// Loop settings shared by both branches of one tank, or by one line of a reverb network:
// the loop gain, the share of the undamped signal and the damping low-pass's pole.
struct TankInputs {
  float decay = 0.0f;
  float bright = 0.0f;
  float damping = 0.0f;
};

// One branch of a figure-eight reverb tank: a modulated allpass, a delay, a damping low-pass,
// a fixed allpass and a last delay. Depends only on its own state and the values passed in, so
// the editor's reverb display can run a private copy and draw exactly what the audio side hears.
struct TankBranch {
  DelayLine allpass_line;
  std::size_t allpass_length = 0;
  float allpass_gain = 0.0f;
  DelayLine first_delay;
  std::size_t first_delay_length = 0;
  float damping_state = 0.0f;
  DelayLine second_allpass;
  std::size_t second_allpass_length = 0;
  float second_allpass_gain = 0.0f;
  DelayLine second_delay;
  std::size_t second_delay_length = 0;
  float output_tap = 0.0f;

  // One sample in, one out; `offset` moves the modulated allpass's read position in samples.
  float process(float x, float offset, const TankInputs& inputs);
  void clear();
};

}  // namespace drevolt
