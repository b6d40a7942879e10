#include "drevolt/synthesis/continental/tone_circuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace drevolt {
namespace {

// The flute circuit's components for a corner, as the Continental builds them.
ToneCircuit flute_circuit(double corner_hz, double sample_rate) {
  ToneCircuit circuit;
  circuit.r1 = circuit.r2 = circuit.r_source = 10000.0;
  circuit.c1 = circuit.c2 = static_cast<float>(0.2172436 / (2.0 * std::numbers::pi * corner_hz * 10000.0));
  circuit.prewarp_hz = corner_hz;
  circuit.sample_rate = sample_rate;
  circuit.update_coefficients();
  return circuit;
}

// Peak of the steady output for a sine of amplitude 1.
double sine_gain(ToneCircuit circuit, double hz, double sample_rate) {
  const auto samples = static_cast<int>(sample_rate);
  double peak = 0.0;
  for (int n = 0; n < samples; ++n) {
    const double y = circuit.process(std::sin(2.0 * std::numbers::pi * hz * n / sample_rate));
    if (n > samples / 2) peak = std::fmax(peak, std::fabs(y));
  }
  return peak;
}

TEST(ToneCircuit, PassesDcAndIsThreeDbDownAtItsCorner) {
  for (const double rate : {44100.0, 48000.0, 96000.0}) {
    for (const double corner : {150.0, 1000.0, 5000.0}) {
      SCOPED_TRACE(std::to_string(rate) + " Hz, corner " + std::to_string(corner));
      ToneCircuit circuit = flute_circuit(corner, rate);
      double y = 0.0;
      for (int n = 0; n < 20000; ++n) y = circuit.process(1.0);
      EXPECT_NEAR(y, 1.0, 1e-9);
      EXPECT_NEAR(sine_gain(flute_circuit(corner, rate), corner, rate), std::sqrt(0.5), 0.003);
      EXPECT_LT(sine_gain(flute_circuit(corner, rate), 4.0 * corner, rate), 0.25);  // falls at least as one pole
    }
  }
}

// At rest under a steady input no capacitor carries current; moving the companion currents
// with the conductances keeps it so through a component change.
TEST(ToneCircuit, ComponentChangeDoesNotJump) {
  ToneCircuit circuit = flute_circuit(150.0, 48000.0);
  for (int n = 0; n < 48000; ++n) circuit.process(0.5);
  circuit.c1 = circuit.c2 = circuit.c1 * 0.1;
  circuit.prewarp_hz = 1500.0;
  circuit.update_coefficients();
  EXPECT_NEAR(circuit.process(0.5), 0.5, 1e-9);
}

TEST(ToneCircuit, ResetClearsStatesButKeepsComponents) {
  ToneCircuit circuit = flute_circuit(400.0, 48000.0);
  const ToneCircuit fresh = circuit;
  for (int n = 0; n < 100; ++n) circuit.process(1.0);
  circuit.reset();
  EXPECT_EQ(circuit.state, fresh.state);
  EXPECT_EQ(circuit.voltage, fresh.voltage);
  EXPECT_EQ(circuit.gc, fresh.gc);
  EXPECT_EQ(circuit.process(0.25), ToneCircuit(fresh).process(0.25));
}

}  // namespace
}  // namespace drevolt
