#include "drevolt/modulation/route_reader.h"

namespace drevolt {

const std::array<ModRoute, 2>& RouteReader::next(ModMatrixParams& matrix) {
  const uint32_t changes = matrix.changes.count();
  const bool read_all = read_from_ != &matrix || changes != seen_changes_;
  read_from_ = &matrix;
  seen_changes_ = changes;
  changed_ = read_all;
  for (std::size_t r = 0; r < routes_.size(); ++r) {
    ModSlot& slot = matrix.slots[r];
    if (read_all) {
      routes_[r] = read_route(slot);
    } else if (slot.amt.gliding()) {
      routes_[r].amount = slot.amt.smoothed_next();
      changed_ = true;
    }
  }
  return routes_;
}

}  // namespace drevolt
