/*
 * Bounds-checks each access to a fixed row of atomic floats, so a block of values of another
 * length can be stored.
 */
#include "src/meter_array.h"

namespace vornikel {

MeterArray::MeterArray(size_t cell_count) : cells_(cell_count) {}

float MeterArray::get(size_t index) const { return index < cells_.size() ? cells_[index].load() : 0.0f; }

void MeterArray::set(size_t index, float value) {
  if (index < cells_.size()) cells_[index].store(value);
}

void store_meter_values(MeterArray& array, std::span<const float> values) {
  // Walks the cells, not the values: with 4 cells and 2 values, cells 2 and 3 become 0.
  for (size_t i = 0; i < array.size(); ++i) array.set(i, i < values.size() ? values[i] : 0.0f);
}

}  // namespace vornikel
