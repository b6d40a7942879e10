#include "toolkit/canvas/gradient_patterns.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace toolkit {
namespace {

// A channel that is not a number counts as 0, so a bad colour cannot put cairo into an error state.
double channel(float value) { return std::isnan(value) ? 0.0 : std::clamp(double(value), 0.0, 1.0); }

// cairo's rounding of a channel in 0..1 to 16 bits.
uint16_t short_channel(double value) { return static_cast<uint16_t>(value * 65535.0 + 0.5); }

// Stops with an offset that is not a number are skipped; the others are clamped to 0..1. cairo
// keeps stops of equal offset in the order given, so hard edges work.
void add_stop(cairo_pattern_t* pattern, const ColorStop& stop) {
  if (!std::isfinite(stop.offset)) return;
  cairo_pattern_add_color_stop_rgba(pattern, channel(stop.offset), channel(stop.color.r), channel(stop.color.g),
                                    channel(stop.color.b), channel(stop.color.a));
}

}  // namespace

cairo_pattern_t* angle_gradient_pattern(const GradientFill& fill, double x, double y, double w, double h) {
  const double dx = std::sin(double(fill.angle));
  const double dy = -std::cos(double(fill.angle));
  const double half_length = 0.5 * (std::abs(w * dx) + std::abs(h * dy));
  const double cx = x + 0.5 * w;
  const double cy = y + 0.5 * h;
  cairo_pattern_t* pattern =
      cairo_pattern_create_linear(cx - dx * half_length, cy - dy * half_length, cx + dx * half_length,
                                  cy + dy * half_length);
  for (std::size_t i = 0; i < std::min(fill.stop_count, GradientFill::max_stops); ++i) add_stop(pattern, fill.stops[i]);
  return pattern;
}

cairo_pattern_t* point_gradient_pattern(const LinearGradient& gradient) {
  cairo_pattern_t* pattern =
      cairo_pattern_create_linear(gradient.start.x, gradient.start.y, gradient.end.x, gradient.end.y);
  for (const ColorStop& stop : gradient.stops) add_stop(pattern, stop);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  return pattern;
}

void set_source_color(cairo_t* cr, const Color& color) {
  cairo_set_source_rgba(cr, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
}

pixman_color_t solid_source_color(const Color& color) {
  const double alpha = channel(color.a);
  return {short_channel(channel(color.r) * alpha), short_channel(channel(color.g) * alpha),
          short_channel(channel(color.b) * alpha), short_channel(alpha)};
}

}  // namespace toolkit
