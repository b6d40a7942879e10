#pragma once
// Turns the pedal-down and pedal-latch flags into two 0..1 levels with a 5 ms glide; they are
// the modulation sources Pedal and Pedal latch. Audio thread, except construction and
// set_sample_rate on the main thread before processing.
#include <array>

namespace drevolt {

class FlagSmoother {
 public:
  // A rate that is not finite or not above 0 counts as 48000 Hz.
  explicit FlagSmoother(float sample_rate);

  // Recomputes the coefficient only; the levels keep their values.
  void set_sample_rate(float sample_rate);
  // One sample: the two levels, [0] pedal down and [1] pedal latch.
  std::array<float, 2> step(bool pedal_down, bool pedal_latch);
  // Both levels back to 0; the coefficient stays.
  void reset() { levels_ = {0.0f, 0.0f}; }

  float coefficient() const { return coefficient_; }
  const std::array<float, 2>& levels() const { return levels_; }

 private:
  float coefficient_ = 1.0f;
  std::array<float, 2> levels_{};
};

}  // namespace drevolt
