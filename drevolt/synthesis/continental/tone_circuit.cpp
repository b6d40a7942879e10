#include "drevolt/synthesis/continental/tone_circuit.h"

#include <cmath>
#include <numbers>

namespace drevolt {

namespace {

// Below this a companion current is noise; flushing keeps it from creeping into subnormals.
constexpr double kStateFloor = 1e-200;

double flushed(double s) { return std::fabs(s) < kStateFloor ? 0.0 : s; }

// The bilinear map's factor: 2, or 2w / tan(w) so that the prewarp frequency lands exactly.
double bilinear_factor(double prewarp_hz, double sample_rate) {
  if (!(prewarp_hz > 0.0)) return 2.0;
  const double limit = 0.45 * sample_rate;
  const double f = std::isnan(limit) ? prewarp_hz : std::fmin(prewarp_hz, limit);
  const double w = std::numbers::pi * f / sample_rate;
  return 2.0 * w / std::tan(w);
}

}  // namespace

void ToneCircuit::update_coefficients() {
  const double k = bilinear_factor(prewarp_hz, sample_rate);
  g1 = 1.0 / (r1 + r_source);
  const double g2 = 1.0 / r2;
  const std::array<double, 2> capacitance{c1, c2};
  for (std::size_t i = 0; i < 2; ++i) {
    const double new_gc = k * capacitance[i] * sample_rate;
    // Keeps each capacitor's current Gc * V - s across the change.
    state[i] += (new_gc - gc[i]) * voltage[i];
    gc[i] = new_gc;
  }
  d1_inv = 1.0 / (g1 + g2 + gc[0]);
  couple = -g2 * d1_inv;
  neg_g2 = -g2;
  const double gl = std::isfinite(r_load) ? 1.0 / r_load : 0.0;
  d2_inv = 1.0 / (gl + g2 + gc[1] - g2 * g2 * d1_inv);
}

double ToneCircuit::process(double x) {
  const double u = (g1 * x + state[0]) * d1_inv;
  const double v2 = (state[1] - neg_g2 * u) * d2_inv;
  const double v1 = u - couple * v2;
  state[0] = flushed(2.0 * gc[0] * v1 - state[0]);
  state[1] = flushed(2.0 * gc[1] * v2 - state[1]);
  voltage = {v1, v2};
  return v2;
}

void ToneCircuit::reset() {
  state = {};
  voltage = {};
}

}  // namespace drevolt
