#pragma once
// A reverb network built on an arena of its own, as the reverb builds its three: measured first,
// then built on exactly that many cells; and delay lines of a network's line sizes, for the
// direct forms the networks are checked against.
#include <array>
#include <cstddef>
#include <cstdint>

#include "drevolt/effects/delay/delay_line.h"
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

template <std::size_t N>
struct DirectLines {
  explicit DirectLines(const std::array<uint32_t, N>& sizes) : arena(total(sizes)) {
    for (std::size_t l = 0; l < N; ++l) lines[l] = arena.take(sizes[l]);
  }
  static std::size_t total(const std::array<uint32_t, N>& sizes) {
    std::size_t cells = 0;
    for (uint32_t size : sizes) cells += size;
    return cells;
  }
  LineArena arena;
  std::array<DelayLine, N> lines;
};

}  // namespace drevolt
