/*
 * Sorts the measurements once and reads every figure of the spread off that sorted copy.
 */
#include "bench/peers/spread.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace bench {
namespace {

double quantile(const std::vector<double>& sorted, double fraction) {
  // For the values 1, 2, 3, 4 and fraction 0.25 the position is 0.75, giving 1 + (2 - 1) * 0.75 =
  // 1.75.
  const double position = fraction * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(std::floor(position));
  // The last value has no next one, so it stands in for its own neighbour.
  const size_t above = std::min(below + 1, sorted.size() - 1);
  const double weight = position - static_cast<double>(below);
  return sorted[below] + (sorted[above] - sorted[below]) * weight;
}

}  // namespace

Spread spread_of(std::vector<double> values) {
  assert(!values.empty());
  std::sort(values.begin(), values.end());
  return {quantile(values, 0.5), quantile(values, 0.25), quantile(values, 0.75), values.front(), values.back()};
}

}  // namespace bench
