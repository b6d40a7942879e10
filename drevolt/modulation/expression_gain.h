#pragma once
// The expression pedal's gain (controller 11), -40 dB at 0 to 0 dB at 1, gliding with a 5 ms
// one-pole. Built on the main thread for a rate; step runs per sample on the audio thread.
#include <limits>

namespace drevolt {

class ExpressionGain {
 public:
  // Rates below 8000 Hz, and NaN, count as 8000 Hz, as for the engine. The gain starts at 1.
  explicit ExpressionGain(float sample_rate);

  // One sample towards the pedal position `expression` (0..1, clamped; not finite counts as
  // fully open); returns the new gain.
  float step(float expression);

  float gain() const { return gain_; }
  float coefficient() const { return coefficient_; }

 private:
  float target_for(float expression);

  float coefficient_;
  float gain_ = 1.0f;
  // The pedal rarely moves: its last finite position and the target that gave, so the power
  // runs only on a change. NaN: nothing cached yet.
  float cached_expression_ = std::numeric_limits<float>::quiet_NaN();
  float cached_target_ = 1.0f;
};

}  // namespace drevolt
