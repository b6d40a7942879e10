/*
 * Draws the flanger's comb response for both channels at one moment, over a labelled frequency and
 * decibel grid. Each draw works out four delays from the settings and the time, passes them to
 * flanger_response_points and strokes the resulting point lists. Nothing is kept between draws, so
 * the same settings and time give the same four delays. The grid goes down first, then the sweep's
 * two extremes, the right channel, and the left channel on top with its tint.
 */
#include "ambrisk/widgets/chorus_flanger/flanger_stereo_view.h"

#include <algorithm>
#include <string>

#include "ambrisk/widgets/chorus_flanger/modulation_plot.h"
#include "ambrisk/widgets/curves/curve_points.h"
#include "ambrisk/widgets/curves/lfo_curves.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/plot_text.h"
#include "ambrisk/widgets/looks/stroke_paths.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Rect;

constexpr float kSamplesPerMs = 48.0f;  // the display's fixed 48000 Hz
constexpr float kShortestDelay = 1.0f;  // samples; the comb's interpolation needs one more
constexpr float kDryMix = 0.001f;
constexpr float kTintAlpha = 0.12f;

struct LevelLine {
  float fraction;
  const char* label;
  toolkit::Color color;
};
// The fractions have to agree with the axis in flanger_response_points, which puts +18 dB at the
// top and spans 54 dB: 0 dB falls at 18 / 54 = 1/3 of the height.
constexpr LevelLine kLevels[] = {
    {0.0f, "18", SURFACE_CARD}, {1.0f / 3.0f, "0", SURFACE_RAISED}, {2.0f / 3.0f, "-18", SURFACE_CARD}, {1.0f, "-36", SURFACE_CARD}};

// The sweep is held at one sample before the extra sample is added, so the result is at least 2.
// With a centre of 48 and a depth of 96, an LFO of 1 gives 145 and an LFO of -1 gives -48, held at
// 1, so 2.
float delay_samples(float lfo, float depth, float centre) { return std::max(lfo * depth + centre, kShortestDelay) + 1.0f; }

void draw_grid(Painter& painter, const Rect& plot, const Rect& bounds) {
  for (int i = 0; i <= 10; i += 2) {
    const float x = plot.x + plot.width * static_cast<float>(i) / 10.0f;
    vline(painter, SURFACE_CARD, x, plot.y, plot.height);
    const std::string label = i == 0 ? "0" : std::to_string(i) + "k";
    draw_plot_text(painter, label, HorizontalAlignment::Center, TEXT_FAINT, x, plot.bottom() + 10.0f, bounds);
  }
  for (const LevelLine& level : kLevels) {
    const float y = plot.y + plot.height * level.fraction;
    hline(painter, level.color, plot.x, y, plot.width);
    draw_plot_text(painter, level.label, HorizontalAlignment::Right, TEXT_FAINT, plot.x - 6.0f, y, bounds);
  }
}

void tint_below(Painter& painter, const PointList& points, float bottom, toolkit::Color color) {
  const toolkit::Color tint = color.with_alpha(kTintAlpha);
  // The bars are 2 px wide to match the 2 px step between the response points, which makes them
  // join into one area; bars half a pixel high or less are skipped.
  for (const toolkit::Point& p : points) {
    if (bottom - p.y > 0.5f) fill_rect(painter, {p.x, p.y, 2.0f, bottom - p.y}, tint);
  }
}

std::string notch_caption(const FlangerStereoSettings& s, float left_delay) {
  if (s.comb.mix <= kDryMix) return "mix 0: dry, no comb";
  // A comb's notches lie one sample rate divided by the delay apart: 145 samples give about 331
  // Hz.
  return "notches every " + whole_number_text(48000.0f / left_delay) + " Hz";
}

}  // namespace

FlangerDelays flanger_delays(const FlangerStereoSettings& s, double now_s) {
  const float centre = s.delay_ms * kSamplesPerMs;
  const float depth = s.depth_ms * kSamplesPerMs;
  // The phase counts cycles in double precision, so its fraction stays accurate as the time grows.
  // A phase setting of 0.25 puts the right channel a quarter cycle ahead.
  const double phase = now_s * s.rate_hz;
  const drevolt::LfoShape shape = s.triangle ? drevolt::LfoShape::Triangle : drevolt::LfoShape::Sine;
  return {delay_samples(lfo_value(shape, phase), depth, centre), delay_samples(lfo_value(shape, phase + s.phase), depth, centre),
          delay_samples(-1.0f, depth, centre), delay_samples(1.0f, depth, centre)};
}

void draw_flanger_stereo(Painter& painter, const FlangerStereoSettings& s, const Rect& bounds, double now_s) {
  inset_panel(painter, bounds);
  const Rect plot = modulation_plot_area(bounds);
  draw_grid(painter, plot, bounds);
  const FlangerDelays delays = flanger_delays(s, now_s);
  stroke_polyline(painter, flanger_response_points(s.comb, delays.lowest, plot), TRACK, 1.0f);
  stroke_polyline(painter, flanger_response_points(s.comb, delays.highest, plot), TRACK, 1.0f);
  stroke_polyline(painter, flanger_response_points(s.comb, delays.right, plot), s.right_color.with_alpha(0.85f), 1.2f);
  PointList left = flanger_response_points(s.comb, delays.left, plot);
  // The tint reads the points, so it has to come before the stroke that moves the list away.
  tint_below(painter, left, plot.bottom(), s.color);
  stroke_polyline(painter, std::move(left), s.color, 1.8f);
  draw_plot_text(painter, "left orange, right cyan", HorizontalAlignment::Left, TEXT_MUTED, plot.x + 8.0f,
                 plot.y + 8.0f, bounds);
  draw_plot_text(painter, notch_caption(s, delays.left), HorizontalAlignment::Right, TEXT_MUTED, plot.right() - 4.0f,
                 plot.y + 8.0f, bounds);
}

}  // namespace ambrisk
