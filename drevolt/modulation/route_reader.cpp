/*
 * Keeps the two routes between samples and refreshes them only as far as needed: in full after a
 * change or for another matrix, otherwise just the gliding amounts.
 */
#include "drevolt/modulation/route_reader.h"

namespace drevolt {

const std::array<ModRoute, 2>& RouteReader::next(ModMatrixParams& matrix) {
  const uint32_t changes = matrix.changes.count();
  const bool read_all = read_from_ != &matrix || changes != seen_changes_;
  changed_ = read_all || gliding_;
  if (!changed_) return routes_;
  read_from_ = &matrix;
  seen_changes_ = changes;
  gliding_ = false;
  for (std::size_t r = 0; r < routes_.size(); ++r) {
    ModSlot& slot = matrix.slots[r];
    if (read_all) {
      routes_[r] = read_route(slot);
    } else if (slot.amt.gliding()) {
      routes_[r].amount = slot.amt.smoothed_next();
    }
    // Asked after the step, so a landing glide's last value still counts as changed.
    gliding_ = gliding_ || slot.amt.gliding();
  }
  return routes_;
}

}  // namespace drevolt
