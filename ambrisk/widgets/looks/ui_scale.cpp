/*
 * Holds a scale factor per thread and turns design lengths into whole pixels with it. The factor
 * has to be written through ui_scale_cell on the same thread that later calls ui_px.
 */
#include "ambrisk/widgets/looks/ui_scale.h"

#include <cmath>

#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr float kMinScale = 1.0f;
constexpr float kMaxScale = 1.75f;

// Constant-initialised: no lazy set-up on first use.
constinit thread_local float ui_scale = 1.0f;

}  // namespace

float* ui_scale_cell() { return &ui_scale; }

float fit_ui_scale(float available_width, float available_height, float base_width, float base_height) {
  if (base_width <= 0.0f || base_height <= 0.0f) return 1.0f;
  // The tighter axis decides, so both fit: 1500 by 900 over 1000 by 500 gives 1.5, not 1.8.
  const float ratio = drevolt::nan_min(available_width / base_width, available_height / base_height);
  if (!std::isfinite(ratio)) return 1.0f;
  return drevolt::safe_clamp(ratio, kMinScale, kMaxScale);
}

// At scale 1.25 a length of 6 gives 7.5 and rounds to 8; halves go away from zero.
float ui_px(float length) { return std::round(ui_scale * length); }
float ui_px_4() { return ui_px(4.0f); }
float ui_px_6() { return ui_px(6.0f); }
float ui_px_8() { return ui_px(8.0f); }
float ui_px_10() { return ui_px(10.0f); }
float ui_px_12() { return ui_px(12.0f); }

}  // namespace ambrisk
