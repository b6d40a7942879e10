// DelayTaps::draw: grid, dry tap, echoes and their polyline, the loop-filter area and the handles.
#include <cmath>
#include <string>

#include "ambrisk/widgets/curves/curve_points.h"
#include "ambrisk/widgets/curves/handle_dot.h"
#include "ambrisk/widgets/curves/response_plot.h"
#include "ambrisk/widgets/delay_taps/delay_taps.h"
#include "ambrisk/widgets/looks/composite_looks.h"
#include "ambrisk/widgets/looks/fills.h"
#include "ambrisk/widgets/looks/mix_color.h"
#include "ambrisk/widgets/looks/plot_text.h"
#include "ambrisk/widgets/looks/stroke_paths.h"
#include "drevolt/safe_math.h"

namespace ambrisk {

namespace {

using toolkit::HorizontalAlignment;
using toolkit::Painter;
using toolkit::Point;
using toolkit::Rect;

constexpr float kGridStepS = 0.25f;
constexpr float kWholeSecondTolerance = 0.001f;
constexpr float kBarWidth = 3.0f;
constexpr float kTapDotRadius = 3.0f;
constexpr float kLeastBlend = 0.12f;
constexpr float kBlendSpread = 0.5f;
constexpr float kBluePerEcho = 0.4f;
constexpr float kCaptionRise = 14.0f;
constexpr float kCaptionCharWidth = 0.6f * PLOT_TEXT_SIZE;  // Geist Mono's advance
constexpr float kCaptionGap = 12.0f;
// Passing the same filter three times triples its response in decibels, so one factor is enough.
constexpr float kThreePassScale = 3.0f;

struct FrequencyLine {
  float frequency_hz;
  const char* label;
};
constexpr FrequencyLine kFrequencyLines[] = {{100.0f, "100"}, {1000.0f, "1k"}, {10000.0f, "10k"}};

void draw_time_grid(Painter& painter, const DelayTapsLayout& layout) {
  for (int k = 1;; ++k) {
    const float t = kGridStepS * static_cast<float>(k);
    // The only way out of the loop; the negated test also stops at once on a NaN span. A span of 1
    // s draws lines at 0.25, 0.5 and 0.75, none at the end itself.
    if (!(t < layout.span_s)) break;
    // Every fourth line is a whole second: k = 4 gives t = 1, at distance 0 from the nearest
    // integer, while t = 0.75 is 0.25 away.
    const bool whole_second = std::abs(t - std::round(t)) <= kWholeSecondTolerance;
    vline(painter, whole_second ? SURFACE_RAISED : SURFACE_CARD, layout.time_x(t), layout.plot.y, layout.tap_height);
  }
}

// A tap: a rounded bar from the baseline up to `top`, capped by a dot.
void draw_tap(Painter& painter, Point top, float baseline, toolkit::Color color) {
  fill_rounded_rect(painter, {top.x - kBarWidth / 2.0f, top.y, kBarWidth, baseline - top.y}, color, kBarWidth / 2.0f);
  // Drawn after the bar, so the dot covers its upper end.
  fill_circle(painter, color, top, kTapDotRadius);
}

// How fast later echoes turn blue: faster the fewer decades the loop filter lets through.
float blend_rate(const DelayTaps& taps) {
  if (!taps.loop_filter_params) return kLeastBlend;
  // Raised to at least 20 Hz so the division below has a positive divisor, even for a NaN value.
  const float low = drevolt::nan_max(taps.loop_filter_params->low_cut->value(), 20.0f);
  const float high = taps.loop_filter_params->high_cut->value();
  // 20 Hz to 20 kHz covers all three decades, so the clamped term is 0 and the rate stays at 0.12.
  // From 200 Hz to 2 kHz is one decade: 1 - 1/3 = 0.667, giving about 0.453. Equal cut-offs give
  // the largest rate, 0.62.
  return kLeastBlend + kBlendSpread * drevolt::safe_clamp(1.0f - std::log(high / low) / std::log(1000.0f), 0.0f, 1.0f);
}

void draw_echoes(Painter& painter, const DelayTaps& taps, const DelayTapsLayout& layout) {
  const std::vector<DelayEcho> echoes = delay_echoes(layout, taps.delay_time, taps.feedback);
  const float b = blend_rate(taps);
  std::vector<Point> tops;
  tops.reserve(echoes.size());
  for (std::size_t i = 0; i < echoes.size(); ++i) {
    // Counted from 1, so that even the first echo is tinted: at a rate of 0.12 it is mixed by 0.4
    // * 1 * 0.12 = 0.048, the fifth by 0.24.
    const float n = static_cast<float>(i + 1);
    const toolkit::Color shade = mix_color(taps.color, ACCENT_BLUE, kBluePerEcho * n * b);
    // A level of 1 is opaque, while a level near 0 keeps an alpha of about 0.35, so faint echoes
    // remain visible.
    draw_tap(painter, echoes[i].top, layout.baseline(), shade.with_alpha(0.35f + 0.65f * echoes[i].level));
    tops.push_back(echoes[i].top);
  }
  // A line needs at least two tops. The vector is moved from here, so it must not be used
  // afterwards.
  if (tops.size() >= 2) stroke_polyline(painter, std::move(tops), taps.color.with_alpha(0.5f), 1.0f);
}

void draw_filter_captions(Painter& painter, const Rect& filter, toolkit::Color color, const Rect& clip) {
  const float y = filter.y - kCaptionRise;
  const std::string three_passes = "three passes";
  draw_plot_text(painter, "Feedback loop filter", HorizontalAlignment::Left, TEXT_DIM, filter.x, y, clip);
  draw_plot_text(painter, three_passes, HorizontalAlignment::Right, ACCENT_BLUE, filter.right(), y, clip);
  // Puts the right edge of "one pass" to the left of the other caption: its 12 characters take 12
  // * 0.6 = 7.2 text sizes, plus the gap. This holds only for a fixed-width font; a change of font
  // needs a new factor.
  const float one_pass_x = filter.right() - kCaptionCharWidth * static_cast<float>(three_passes.size()) - kCaptionGap;
  draw_plot_text(painter, "one pass", HorizontalAlignment::Right, color, one_pass_x, y, clip);
}

void draw_filter_area(Painter& painter, const DelayTaps& taps, const Rect& filter, const Rect& clip) {
  draw_filter_captions(painter, filter, taps.color, clip);
  for (const FrequencyLine& line : kFrequencyLines) {
    const float x = frequency_x(line.frequency_hz, filter);
    vline(painter, SURFACE_CARD, x, filter.y, filter.height);
    draw_plot_text(painter, line.label, HorizontalAlignment::Center, TEXT_FAINT, x, filter.bottom() + 8.0f, clip);
  }
  hline(painter, SURFACE_RAISED, filter.x, filter.y + filter.height / 7.0f, filter.width);
  const drevolt::LoopFilterCoefficients coefficients = taps.loop_coefficients();
  // The three-pass curve goes first, so the one-pass curve lies on top where the two meet.
  stroke_polyline(painter, loop_response_points(coefficients, kThreePassScale, filter), ACCENT_BLUE.with_alpha(0.9f),
                  1.5f);
  stroke_polyline(painter, loop_response_points(coefficients, 1.0f, filter), taps.color, 1.75f);
}

void draw_handles(Painter& painter, const DelayTaps& taps, const DelayTapsState& state, const DelayTapsLayout& layout) {
  const std::span<const DelayTapHandle> handles = taps.handles();
  const std::vector<Point> points = taps.handle_points(layout);
  const std::optional<DelayTapHandle> active = active_delay_tap_handle(state, handles);
  // Stops at the shorter list: handle_points omits the loop points when the layout has no filter
  // area, though handles() still names them.
  for (std::size_t i = 0; i < points.size() && i < handles.size(); ++i) {
    // An empty `active` compares unequal to every handle, so no dot is then highlighted.
    draw_handle_dot(painter, taps.color, points[i], active == handles[i]);
  }
}

}  // namespace

void DelayTaps::draw(toolkit::StateTree& node, Painter& painter, const toolkit::DrawContext&,
                     const toolkit::LayoutBox& box, const toolkit::Cursor&) const {
  // The same function lays out the plot for handle_event, so the dots appear where the pointer
  // finds them.
  const DelayTapsLayout layout = taps_layout(box.bounds);
  // Later calls paint over earlier ones: the panel has to come first, and the handles last so that
  // no curve or tap hides them.
  inset_panel(painter, box.bounds);
  draw_time_grid(painter, layout);
  hline(painter, SURFACE_RAISED, layout.plot.x, layout.baseline() - 0.5f, layout.plot.width);
  // A level of 1 sets the dry tap's height, the reference against which the echoes are read.
  draw_tap(painter, {layout.plot.x, layout.baseline() - tap_rise(layout, 1.0f)}, layout.baseline(), TEXT_MUTED);
  draw_echoes(painter, *this, layout);
  // The clip is the widget's bounds, not the filter rectangle, because the captions sit above that
  // rectangle and the frequency labels below it.
  if (layout.filter) draw_filter_area(painter, *this, *layout.filter, box.bounds);
  draw_handles(painter, *this, node.state_as<DelayTapsState>(), layout);
}

}  // namespace ambrisk
