#pragma once
// The damped feedback loops of the reverb networks: what a loop's line returns, v, is low-passed
// by its damping state, flush((1 - damping) v + damping state), and decay (bright v +
// (1 - bright) state) goes back. The settings are kept by term, so that lanes of loops load them
// side by side.
#include <array>
#include <cstddef>

#include "drevolt/effects/delay/tank_branch.h"
#include "drevolt/effects/reverb/flush_lanes.h"
#include "drevolt/effects/reverb/line_lanes.h"

namespace drevolt {

// The loops' terms and damping states as plain pointers, for the lane code: the AVX2 builds
// call no inline function that other files share.
struct DampedLoopLanes {
  const float* decay;
  const float* bright;
  const float* dark;  // 1 - bright
  const float* damping;
  const float* pass;  // 1 - damping
  float* damping_states;
};

// N loops' settings by term; each set with its TankInputs.
template <std::size_t N>
struct DampedLoopTerms {
  std::array<float, N> decay{};
  std::array<float, N> bright{};
  std::array<float, N> dark{};
  std::array<float, N> damping{};
  std::array<float, N> pass{};

  void set(std::size_t k, const TankInputs& loop) {
    decay[k] = loop.decay;
    bright[k] = loop.bright;
    dark[k] = 1.0f - loop.bright;
    damping[k] = loop.damping;
    pass[k] = 1.0f - loop.damping;
  }
  DampedLoopLanes lanes(std::array<float, N>& damping_states) const {
    return {decay.data(), bright.data(), dark.data(), damping.data(), pass.data(), damping_states.data()};
  }
};

// Loops first .. first + width - 1, given what their lines returned: steps their damping states
// and gives what goes back into the lines.
template <class Lanes>
typename Lanes::Floats damp_loops(const DampedLoopLanes& loops, std::size_t first, typename Lanes::Floats v) {
  using Floats = typename Lanes::Floats;
  const auto terms = [first](const float* term) { return load_lanes<Lanes, Floats>(term + first); };
  const Floats state =
      flush_non_normal_lanes<Lanes>(terms(loops.pass) * v + terms(loops.damping) * terms(loops.damping_states));
  store_lanes<Lanes>(loops.damping_states + first, state);
  return terms(loops.decay) * (terms(loops.bright) * v + terms(loops.dark) * state);
}

}  // namespace drevolt
