#pragma once
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "drevolt/lane_types.h"
#include "drevolt/two_pi.h"

namespace drevolt {

// One turn of a sine and cosine pair by a fixed rotation: of one oscillator, or of lanes of them.
template <class Value>
void turn_quadrature(Value& x, Value& y, Value sine_step, Value cosine_step) {
  const Value next_x = x * cosine_step + y * sine_step;
  const Value next_y = y * cosine_step - x * sine_step;
  x = next_x;
  y = next_y;
}

// Back onto the unit circle, so rounding cannot grow or shrink the pair.
inline void renormalise_quadrature(float& x, float& y) {
  const float radius = std::sqrt(x * x + y * y);
  x /= radius;
  y /= radius;
}

// A sine and cosine pair turned by a fixed rotation per sample, so the modulated reverb lines
// need no sine per sample. Renormalised every 4096 samples so rounding cannot grow or shrink it.
struct QuadratureLfo {
  static constexpr std::uint32_t kRenormalisePeriod = 4096;

  float x = 0.0f;  // sine of the phase
  float y = 1.0f;  // cosine of the phase
  float sine_step = 0.0f;
  float cosine_step = 1.0f;
  std::uint32_t counter = 0;

  // Starts at the given sine and cosine and turns by `hz` cycles per second.
  static QuadratureLfo make(float start_x, float start_y, double hz, float sample_rate) {
    const double increment = kTwoPi<double> * hz / sample_rate;
    return {start_x, start_y, static_cast<float>(std::sin(increment)), static_cast<float>(std::cos(increment)), 0};
  }

  void advance() {
    turn_quadrature(x, y, sine_step, cosine_step);
    if (++counter == kRenormalisePeriod) {
      counter = 0;
      renormalise_quadrature(x, y);
    }
  }
};

// N oscillators made together and turned together, kept by component so that vectors of
// `Lanes` (drevolt/lane_types.h) turn them: the same bits as each QuadratureLfo turned alone.
template <std::size_t N>
struct QuadratureLfoBank {
  std::array<float, N> x{};
  std::array<float, N> y{};
  std::array<float, N> sine_step{};
  std::array<float, N> cosine_step{};
  std::uint32_t counter = 0;

  void set(std::size_t k, const QuadratureLfo& lfo) {
    x[k] = lfo.x;
    y[k] = lfo.y;
    sine_step[k] = lfo.sine_step;
    cosine_step[k] = lfo.cosine_step;
  }

  template <class Lanes>
  void advance() {
    using Floats = typename Lanes::Floats;
    static_assert(N % Lanes::kWidth == 0);
    for (std::size_t k = 0; k < N; k += Lanes::kWidth) {
      const auto load = [k](const std::array<float, N>& from) { return load_lanes<Lanes, Floats>(&from[k]); };
      Floats sine = load(x);
      Floats cosine = load(y);
      turn_quadrature(sine, cosine, load(sine_step), load(cosine_step));
      store_lanes<Lanes>(&x[k], sine);
      store_lanes<Lanes>(&y[k], cosine);
    }
    if (++counter == QuadratureLfo::kRenormalisePeriod) {
      counter = 0;
      for (std::size_t k = 0; k < N; ++k) renormalise_quadrature(x[k], y[k]);
    }
  }
};

}  // namespace drevolt
