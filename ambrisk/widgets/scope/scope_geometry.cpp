/*
 * Computes where the oscilloscope trace goes, without painting. scope_plot turns the widget bounds
 * into a plot area, and scope_trace splits the samples over its pixel columns, finds the lowest
 * and highest of each, and returns one rectangle per column.
 */
#include "ambrisk/widgets/scope/scope_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr float kInset = 8.0f;
constexpr float kAmplitudeShare = 0.45f;
constexpr float kThinnest = 1.5f;

struct Span {
  float lo = 0.0f;
  float hi = 0.0f;
};

Span column_span(std::span<const float> samples, std::size_t first, std::size_t end) {
  if (first >= end) return {};
  // Starts inverted, so the first clamped sample sets both ends.
  Span span{1.0f, -1.0f};
  for (std::size_t k = first; k < end; ++k) {
    const float x = drevolt::safe_clamp(samples[k], -1.0f, 1.0f);
    span.lo = std::min(span.lo, x);
    span.hi = std::max(span.hi, x);
  }
  return span;
}

}  // namespace

ScopeColumnRange scope_column_range(std::size_t column, std::size_t columns, std::size_t count) {
  // Ten samples over three columns give 0..3, 3..6 and 6..10: each range starts where the last
  // ended. columns must not be 0.
  return {count * column / columns, std::min(count * (column + 1) / columns, count)};
}

ScopePlot scope_plot(const toolkit::Rect& bounds) {
  ScopePlot plot;
  plot.width = std::max(bounds.width - 2.0f * kInset, 1.0f);
  plot.height = std::max(bounds.height - 2.0f * kInset, 1.0f);
  plot.left = bounds.x + kInset;
  plot.center_y = bounds.y + kInset + 0.5f * plot.height;
  // A NaN or infinite width gives no columns, and so an empty trace.
  plot.columns = std::isfinite(plot.width) && plot.width > 0.0f ? drevolt::saturating_cast<int>(plot.width) : 0;
  plot.amplitude = kAmplitudeShare * plot.height;
  return plot;
}

std::vector<toolkit::Rect> scope_trace(const ScopePlot& plot, std::span<const float> samples) {
  std::vector<toolkit::Rect> columns;
  if (plot.columns <= 0) return columns;
  columns.reserve(static_cast<std::size_t>(plot.columns));
  const std::size_t count = samples.size();
  const auto n = static_cast<std::size_t>(plot.columns);
  float previous_top = 0.0f;
  float previous_bottom = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const ScopeColumnRange range = scope_column_range(i, n, count);
    const Span span = column_span(samples, range.first, range.end);
    const float bottom = plot.center_y - span.lo * plot.amplitude;
    const float top = plot.center_y - span.hi * plot.amplitude;
    if (i == 0) {
      previous_top = top;
      previous_bottom = bottom;
    }
    // If the previous column covered 10..20 and this one covers 30..40, it is drawn as 20..40 to
    // close the gap.
    const float joined_top = std::min(top, previous_bottom);
    const float joined_bottom = std::max(bottom, previous_top);
    columns.push_back({plot.left + static_cast<float>(i), joined_top, 1.0f,
                       std::max(joined_bottom - joined_top, kThinnest)});
    // Keeps the edges from before joining, so an extension does not carry into later columns.
    previous_top = top;
    previous_bottom = bottom;
  }
  return columns;
}

}  // namespace ambrisk
