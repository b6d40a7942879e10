/*
 * Plots a low-pass filter's attenuation as a polyline, one point per pixel, sampling the response
 * at logarithmically spaced frequencies and handing the finished list to stroke_polyline.
 */
#include "ambrisk/widgets/chorus_flanger/lowpass_curve.h"

#include <cmath>
#include <vector>

#include "ambrisk/widgets/looks/stroke_paths.h"
#include "drevolt/effects/delay/loop_filter.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

// Effect displays draw at a fixed rate, whatever the host's.
constexpr float kPlotRateHz = 48000.0f;
constexpr float kStartHz = 100.0f;
constexpr float kSpan = 200.0f;  // 100 Hz .. 20 kHz
constexpr float kFloorDb = 24.0f;
constexpr float kInsetX = 6.0f;
constexpr float kTopInset = 8.0f;
constexpr float kBottomInset = 14.0f;

}  // namespace

// point_count sets the frequency scale while first and end pick a slice of it, so a partial curve
// lies exactly on the full one.
void lowpass_curve_path(toolkit::Painter& painter, int point_count, const std::function<float()>& cutoff_hz,
                        float left, float top, float box_height, int first, int end, toolkit::Color color,
                        float width) {
  if (first >= end) return;
  const float depth = box_height - kTopInset - kBottomInset;
  std::vector<toolkit::Point> points;
  // The subtraction is done in long long because a negative first and a large end could overflow
  // int.
  points.reserve(static_cast<std::size_t>(static_cast<long long>(end) - first));
  for (int i = first; i < end; ++i) {
    const float frequency = kStartHz * std::pow(kSpan, static_cast<float>(i) / static_cast<float>(point_count));
    const float magnitude = drevolt::lowpass_response(cutoff_hz(), frequency, kPlotRateHz);
    const float attenuation_db = -20.0f * std::log10(drevolt::nan_max(magnitude, 0.000001f));
    // A magnitude of 0.5 is about 6 dB down, so t is 0.25; in a box 100 high the usable depth is
    // 78 and the point lands about 27.6 below the top.
    const float t = drevolt::safe_clamp(attenuation_db / kFloorDb, 0.0f, 1.0f);
    points.push_back({left + kInsetX + static_cast<float>(i), top + kTopInset + t * depth});
  }
  stroke_polyline(painter, std::move(points), color, width);
}

}  // namespace ambrisk
