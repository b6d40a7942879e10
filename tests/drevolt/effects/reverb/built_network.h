#pragma once
// A reverb network built on an arena of its own, as the reverb builds its three: measured first,
// then built on exactly that many cells.
#include "drevolt/effects/delay/line_arena.h"

namespace drevolt {

template <class Network>
struct BuiltNetwork {
  explicit BuiltNetwork(float rate) {
    LineArena measuring;
    Network::build(rate, measuring);
    arena = LineArena(measuring.cells_taken());
    network = Network::build(rate, arena);
  }
  LineArena arena;
  Network network;
};

}  // namespace drevolt
