#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>

namespace drevolt {

// A sine and cosine pair turned by a fixed rotation per sample, so the modulated reverb lines
// need no sine per sample. Renormalised every 4096 samples so rounding cannot grow or shrink it.
struct QuadratureLfo {
  float x = 0.0f;  // sine of the phase
  float y = 1.0f;  // cosine of the phase
  float sine_step = 0.0f;
  float cosine_step = 1.0f;
  std::uint32_t counter = 0;

  // Starts at the given sine and cosine and turns by `hz` cycles per second.
  static QuadratureLfo make(float start_x, float start_y, double hz, float sample_rate) {
    const double increment = 2.0 * std::numbers::pi * hz / sample_rate;
    return {start_x, start_y, static_cast<float>(std::sin(increment)), static_cast<float>(std::cos(increment)), 0};
  }

  void advance() {
    const float next_x = x * cosine_step + y * sine_step;
    const float next_y = y * cosine_step - x * sine_step;
    x = next_x;
    y = next_y;
    if (++counter == kRenormalisePeriod) {
      counter = 0;
      const float radius = std::sqrt(x * x + y * y);
      x /= radius;
      y /= radius;
    }
  }

 private:
  static constexpr std::uint32_t kRenormalisePeriod = 4096;
};

}  // namespace drevolt
