/*
 * Samples the wave at 49 evenly spaced phases and joins neighbouring points with straight strokes,
 * each starting where the last one ended.
 */
#include "ambrisk/widgets/segmented/wave_icon.h"

#include <algorithm>

#include "ambrisk/widgets/looks/stroke_paths.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

constexpr int kSegments = 48;
constexpr float kLastPhase = 0.9999f;
constexpr float kLineWidth = 1.5f;

}  // namespace

void draw_wave_icon(toolkit::Painter& painter, const std::function<float(float)>& wave, toolkit::Color color,
                    toolkit::Point center, float w, float h) {
  const float left = center.x - w / 2.0f;
  const float half = h / 2.0f;
  // Screen y grows downward, so the value is subtracted: with h = 20, a value of 0.5 lies 5 above
  // the centre.
  const auto y_of = [&](float value) { return center.y - drevolt::safe_clamp(value, -1.0f, 1.0f) * half; };
  toolkit::Point previous{left, y_of(wave(0.0f))};
  for (int i = 1; i <= kSegments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kSegments);
    // Only the phase is capped, so the last point still reaches the right edge.
    const toolkit::Point point{left + t * w, y_of(wave(std::min(t, kLastPhase)))};
    stroke_line(painter, color, previous, point, kLineWidth);
    previous = point;
  }
}

}  // namespace ambrisk
