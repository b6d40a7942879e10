#pragma once
// A two-node RC ladder (source and R1 into node 1 with C1 to ground, R2 on to node 2 with C2 and
// the load to ground), solved by nodal analysis with trapezoidal companion models in double
// precision. The output is the voltage of node 2. Components may change while it runs: the
// companion currents are moved with the conductances, so the output does not jump.
#include <array>
#include <limits>

namespace drevolt {

struct ToneCircuit {
  double r1 = 10000.0;  // ohms
  double r2 = 10000.0;
  double c1 = 0.0;  // farads
  double c2 = 0.0;
  double couple = 0.0;  // -G2 * d1_inv
  double d1_inv = 0.0;  // 1 / (g1 + G2 + Gc1)
  double d2_inv = 0.0;  // 1 / (GL + G2 + Gc2 - G2^2 d1_inv)
  double neg_g2 = 0.0;
  std::array<double, 2> gc{};       // companion conductances of C1 and C2
  std::array<double, 2> state{};    // companion currents
  std::array<double, 2> voltage{};  // node voltages of the last sample
  double sample_rate = 8000.0;
  double r_source = 0.0;                                    // in series with r1
  double r_load = std::numeric_limits<double>::infinity();  // infinite: no load
  double prewarp_hz = 0.0;                                  // 0 or less: plain bilinear map
  double g1 = 0.0;                                          // 1 / (r1 + r_source)

  // After a change of components, rate or prewarp frequency. Audio thread; no allocation.
  void update_coefficients();
  // One sample of input x; returns V2.
  double process(double x);
  // Companion currents and voltages to 0; the components stay.
  void reset();
};

}  // namespace drevolt
