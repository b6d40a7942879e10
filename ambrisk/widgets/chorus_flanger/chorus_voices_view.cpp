/*
 * Paints the chorus picture from back to front, so the order of calls in draw_chorus_voices
 * decides what covers what: panel, grid, drift band, centre line, voice traces, caption, tone
 * inset. Nothing is kept between frames; the picture follows from the settings, the bounds and the
 * time passed in. The swing is limited once and handed to both the band and the traces, so the two
 * agree on how low a voice can go. Delays reach the screen through one shared vertical scale.
 */
#include "ambrisk/widgets/chorus_flanger/chorus_voices_view.h"

#include <algorithm>
#include <string>

#include "ambrisk/widgets/chorus_flanger/lowpass_curve.h"
#include "ambrisk/widgets/chorus_flanger/modulation_plot.h"
#include "ambrisk/widgets/curves/curve_points.h"
#include "ambrisk/widgets/curves/lfo_curves.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/palette.h"
#include "ambrisk/widgets/looks/plot_text.h"
#include "ambrisk/widgets/looks/stroke_paths.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Rect;

constexpr float kTopMs = 40.0f;
constexpr float kLowestDelayMs = 1.0f;  // the chorus never sweeps a voice below this
constexpr float kDriftReach = 1.6f;     // ms of band per unit of drift
constexpr int kMaxVoicesShown = 4;
constexpr float kTraceWidth = 1.8f;
constexpr float kDotRadius = 3.5f;
constexpr float kNoToneHz = 20000.0f;
constexpr int kToneCurvePoints = 118;
constexpr float kToneInsetWidth = 130.0f;
constexpr float kToneInsetHeight = 50.0f;

// Zero sits on the bottom edge and kTopMs on the top one, so 10 ms lands at 0.75 of the height
// from the top. Nothing is clamped: a longer delay lands above the plot.
float delay_y(const Rect& plot, float delay_ms) { return plot.y + (1.0f - delay_ms / kTopMs) * plot.height; }

void draw_delay_grid(Painter& painter, const Rect& plot, const Rect& bounds) {
  // Steps 0 to 4 label 0 to 40 ms, which ends exactly at kTopMs; changing the scale means changing
  // this loop with it.
  for (int step = 0; step <= 4; ++step) {
    const float delay_ms = 10.0f * static_cast<float>(step);
    const float y = delay_y(plot, delay_ms);
    hline(painter, SURFACE_CARD, plot.x, y, plot.width);
    draw_plot_text(painter, whole_number_text(delay_ms), HorizontalAlignment::Right, TEXT_FAINT, plot.x - 6.0f, y, bounds);
  }
  draw_plot_text(painter, "delay (ms)", HorizontalAlignment::Left, TEXT_DIM, bounds.x + 8.0f, bounds.y + 12.0f, bounds);
  draw_plot_text(painter, "now", HorizontalAlignment::Right, TEXT_DIM, plot.right(), bounds.y + 12.0f, bounds);
}

void draw_drift_band(Painter& painter, const ChorusVoicesSettings& s, const Rect& plot, float swing_ms) {
  // Written as a negation so that NaN is turned away along with zero and negative drift.
  if (!(s.drift > 0.0f)) return;
  // The band gets only the room the swing leaves above the lowest delay. With delay 3, swing 1.5
  // and drift 1 it is min(1.6, 0.5) = 0.5 ms each way, so a voice at the band's lower edge still
  // bottoms out at 3 - 0.5 - 1.5 = 1 ms.
  const float band_ms = std::min(kDriftReach * s.drift, std::max(s.delay_ms - kLowestDelayMs - swing_ms, 0.0f));
  const float top = delay_y(plot, s.delay_ms + band_ms);
  fill_rect(painter, {plot.x, top, plot.width, delay_y(plot, s.delay_ms - band_ms) - top}, TEXT_MUTED.with_alpha(0.1f));
}

void draw_voices(Painter& painter, const ChorusVoicesSettings& s, const Rect& plot, float swing_ms, int count,
                 double now_s) {
  const auto n = static_cast<std::uint8_t>(count);
  for (std::uint8_t i = 0; i < n; ++i) {
    // Moves a stereo position from -1..1 to a mix of 0..1: a centred voice at 0 gets 0.5, an even
    // blend of the two colours.
    const float u = std::clamp((chorus_voice_position(n, i, s.spread) + 1.0f) * 0.5f, 0.0f, 1.0f);
    const toolkit::Color color = mix_color(s.color, s.right_color, u);
    const LfoTrace trace{s.rate_hz, s.phase, i, s.triangle ? drevolt::LfoShape::Triangle : drevolt::LfoShape::Sine,
                         s.delay_ms, swing_ms};
    PointList points = lfo_trace_points(trace, now_s, plot);
    // An empty trace has no last point to read, so its voice is skipped, dot included.
    if (points.empty()) continue;
    // Copied before the list is moved into the stroke, since the dot still needs it afterwards.
    const toolkit::Point last = points.back();
    stroke_polyline(painter, std::move(points), color, kTraceWidth);
    fill_rounded_rect(painter, {last.x - kDotRadius, last.y - kDotRadius, 2 * kDotRadius, 2 * kDotRadius}, color,
                      kDotRadius);
  }
}

void draw_tone_inset(Painter& painter, const ChorusVoicesSettings& s, const Rect& plot, const Rect& bounds) {
  // At 20000 Hz or more the filter counts as off and no inset appears; NaN is skipped as well.
  if (!(s.tone_hz < kNoToneHz)) return;
  // Starting 138 from the right edge with a width of 130 leaves a margin of 8.
  const Rect inset{plot.right() - 138.0f, plot.y + 6.0f, kToneInsetWidth, kToneInsetHeight};
  fill_rounded_rect(painter, inset, SURFACE_DEEPEST.with_alpha(0.9f), 4.0f);
  const float tone_hz = s.tone_hz;
  lowpass_curve_path(painter, kToneCurvePoints, [tone_hz] { return tone_hz; }, inset.x, inset.y, inset.height, 0,
                     kToneCurvePoints, s.color, 1.5f);
  draw_plot_text(painter, "wet tone", HorizontalAlignment::Left, TEXT_DIM, inset.x + 6.0f, inset.y + 42.0f, bounds);
}

}  // namespace

void draw_chorus_voices(Painter& painter, const ChorusVoicesSettings& s, const Rect& bounds, double now_s) {
  inset_panel(painter, bounds);
  const Rect plot = modulation_plot_area(bounds);
  draw_delay_grid(painter, plot, bounds);
  // The swing never takes a voice below the lowest delay.
  const float swing_ms = std::min(s.depth_ms, std::max(s.delay_ms - kLowestDelayMs, 0.0f));
  draw_drift_band(painter, s, plot, swing_ms);
  hline(painter, TRACK, plot.x, delay_y(plot, s.delay_ms), plot.width);
  // Zero voices are drawn as 1 and nine as 4; the caption uses this same count, so it matches the
  // traces on screen.
  const int count = std::clamp(static_cast<int>(s.voices), 1, kMaxVoicesShown);
  draw_voices(painter, s, plot, swing_ms, count, now_s);
  const std::string caption = std::to_string(count) + (count == 1 ? " voice" : " voices");
  draw_plot_text(painter, caption, HorizontalAlignment::Left, TEXT_MUTED, plot.x + 8.0f, plot.y + 8.0f, bounds);
  // Comes last so that its nearly opaque background covers any traces running beneath it.
  draw_tone_inset(painter, s, plot, bounds);
}

}  // namespace ambrisk
