#pragma once
#include <cstddef>
#include <span>
#include <vector>

#include "src/atomic_float.h"

namespace vornikel {

// A fixed number of f32 cells that the audio thread rewrites after every block and the editor
// reads. Cells are stored one by one without a lock, so a reader may see two blocks mixed.
class MeterArray {
 public:
  explicit MeterArray(size_t cell_count);  // all 0

  size_t size() const { return cells_.size(); }
  // Any thread: the cell's value, or 0 at or past the end.
  float get(size_t index) const;
  // Audio thread. Indices at or past the end are ignored.
  void set(size_t index, float value);

 private:
  std::vector<AtomicFloat> cells_;
};

// Audio thread: cell i becomes values[i] for i < values.size(), 0 otherwise.
void store_meter_values(MeterArray& array, std::span<const float> values);

}  // namespace vornikel
