#pragma once

// The scope's plot and its trace: one min/max column per pixel over a centre line, each column joined to
// the one before so the trace has no gaps, a flat signal still 1.5 pixels high. Pure.

#include <cstddef>
#include <span>
#include <vector>

#include "toolkit/geometry.h"

namespace ambrisk {

struct ScopePlot {
  float left = 0.0f;
  float center_y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
  int columns = 0;         // the integer part of the width
  float amplitude = 0.0f;  // pixels for a full-scale sample
};

// The samples first .. end − 1 of one column out of `columns` over `count` samples (empty when there are
// more columns than samples).
struct ScopeColumnRange {
  std::size_t first = 0;
  std::size_t end = 0;
};
ScopeColumnRange scope_column_range(std::size_t column, std::size_t columns, std::size_t count);

// The bounds inset by 8 on every side, at least one pixel wide and high.
ScopePlot scope_plot(const toolkit::Rect& bounds);
// One rectangle per column; samples are clamped to −1..1 (NaN counts as −1).
std::vector<toolkit::Rect> scope_trace(const ScopePlot& plot, std::span<const float> samples);

}  // namespace ambrisk
