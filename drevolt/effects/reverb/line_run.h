#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "drevolt/effects/delay/line_arena.h"
#include "drevolt/effects/reverb/line_lanes.h"

namespace drevolt {

// N delay lines in one run of cells, one after another, each with a start, a size and the
// position it writes next: the lines a reverb network steps in lanes (line_lanes.h). The lanes
// count cells in 32 bits: a reverb's lines hold some thousands of cells each at any rate a host
// runs.
template <std::size_t N>
struct LineRun {
  float* cells = nullptr;
  std::array<uint32_t, N> starts{};
  std::array<uint32_t, N> sizes{};
  std::array<uint32_t, N> positions{};

  // Main thread: takes the run from `arena` for the lines' `sizes`, set first. Null cells on a
  // measuring arena.
  void take(LineArena& arena) {
    uint32_t total = 0;
    for (std::size_t l = 0; l < N; ++l) {
      starts[l] = total;
      total += sizes[l];
    }
    cells = arena.take_cells(total);
  }
  LaneLines lanes() { return {cells, starts.data(), sizes.data(), positions.data()}; }
  void clear() {
    std::fill_n(cells, starts.back() + sizes.back(), 0.0f);
    positions.fill(0);
  }
  // Line `l`, for checks of its memory.
  std::span<const float> line(std::size_t l) const { return {cells + starts[l], sizes[l]}; }
};

}  // namespace drevolt
