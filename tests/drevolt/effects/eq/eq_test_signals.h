#pragma once
// Small signal measurements for the equaliser tests.
#include <cmath>
#include <functional>
#include <numbers>

#include "drevolt/effects/eq/biquad_design.h"

namespace drevolt::eq_test {

// Gain in dB of `filter` for a sine of `hz` at `rate`, from the RMS over whole cycles after it
// has settled for a second.
inline double measured_gain_db(const std::function<double(double)>& filter, double hz, double rate) {
  const int settle = static_cast<int>(rate);
  const int measure = static_cast<int>(rate / 10.0);
  double in_energy = 0.0, out_energy = 0.0;
  for (int n = 0; n < settle + measure; ++n) {
    const double x = std::sin(2.0 * std::numbers::pi * hz * n / rate);
    const double y = filter(x);
    if (n < settle) continue;
    in_energy += x * x;
    out_energy += y * y;
  }
  return 10.0 * std::log10(out_energy / in_energy);
}

// Transposed direct-form II in double, as the equaliser runs its bands.
struct TestBiquad {
  BiquadCoefficients c;
  double s1 = 0.0, s2 = 0.0;
  double operator()(double x) {
    const double y = c.b0 * x + s1;
    s1 = c.b1 * x - c.a1 * y + s2;
    s2 = c.b2 * x - c.a2 * y;
    return y;
  }
};

// |H| of the coefficients at `hz`.
inline double magnitude(const BiquadCoefficients& c, double hz, double rate) {
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double nr = c.b0 + c.b1 * std::cos(w) + c.b2 * std::cos(2 * w);
  const double ni = -c.b1 * std::sin(w) - c.b2 * std::sin(2 * w);
  const double dr = 1.0 + c.a1 * std::cos(w) + c.a2 * std::cos(2 * w);
  const double di = -c.a1 * std::sin(w) - c.a2 * std::sin(2 * w);
  return std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di));
}

}  // namespace drevolt::eq_test
