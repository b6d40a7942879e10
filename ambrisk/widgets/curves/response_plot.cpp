/*
 * Insets the plot in a widget's bounds and converts between frequency and x in both directions.
 */
#include "ambrisk/widgets/curves/response_plot.h"

#include <algorithm>
#include <cmath>

#include "ambrisk/widgets/curves/plot_axes.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr float kMargin = 8.0f;

}  // namespace

toolkit::Rect response_plot_area(const toolkit::Rect& bounds) {
  // The 1 px minimum keeps the width positive in tiny bounds, because frequency_at_x divides by
  // it.
  return {bounds.x + kMargin, bounds.y + kMargin, std::max(bounds.width - 2.0f * kMargin, 1.0f),
          std::max(bounds.height - 2.0f * kMargin, 1.0f)};
}

float frequency_x(float frequency_hz, const toolkit::Rect& plot) {
  return plot.x + plot.width * freq_to_x(frequency_hz);
}

float frequency_at_x(float x, const toolkit::Rect& plot) {
  // Inverts frequency_x inside the plot: a third of the way across gives 20 * 1000^(1/3) = 200 Hz.
  return 20.0f * std::pow(1000.0f, drevolt::safe_clamp((x - plot.x) / plot.width, 0.0f, 1.0f));
}

float column_frequency(int offset, const toolkit::Rect& plot) {
  return frequency_at_x(plot.x + static_cast<float>(offset), plot);
}

}  // namespace ambrisk
