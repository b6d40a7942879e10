#pragma once
#include <cstddef>
#include <memory>

#include "drevolt/effects/delay/delay_line.h"
#include "drevolt/state_visitor.h"

namespace drevolt {

// Hands out the delay lines of one effect as slices of a single zeroed block, so an effect
// takes exactly one allocation when it is built for a rate. An effect runs its layout twice:
// first on a measuring arena (no memory; it only counts cells), then on an arena of that many
// cells. Main thread only. Moving the arena keeps the block, so lines stay valid in the moved-to
// owner; the owner must therefore be move-only.
class LineArena {
 public:
  LineArena() = default;
  explicit LineArena(std::size_t cells) : cells_(new float[cells]()), capacity_(cells) {}

  DelayLine take(std::size_t cells);
  // The next `cells` cells (at least 1) as a plain run, for an effect that keeps its own
  // positions in them; null on a measuring arena.
  float* take_cells(std::size_t cells);
  std::size_t cells_taken() const { return taken_; }

  // Filter and delay state, for checks that walk it (see drevolt/state_visitor.h).
  template <StateVisitor Visitor>
  void visit_state(Visitor& visit) const {
    visit(std::span<const float>(cells_.get(), taken_));
  }

 private:
  std::unique_ptr<float[]> cells_;
  std::size_t capacity_ = 0;
  std::size_t taken_ = 0;
};

}  // namespace drevolt
