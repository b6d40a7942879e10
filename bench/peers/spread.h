#pragma once
#include <vector>

namespace bench {

// How a handful of measurements fall: the median, the quartiles and the extremes.
struct Spread {
  double median = 0.0;
  double lower_quartile = 0.0;
  double upper_quartile = 0.0;
  double lowest = 0.0;
  double highest = 0.0;
};

// `values` must not be empty. Quantiles between two values are interpolated, so the median of an
// even count is the mean of the middle two.
Spread spread_of(std::vector<double> values);

}  // namespace bench
